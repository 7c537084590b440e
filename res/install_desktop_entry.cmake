# Run by `cmake --install`: installs the desktop entry with an Exec that names the program by its
# installed path. games/ is not on every PATH (not on root's, on Debian), and a desktop hides an
# entry whose program it cannot find. Each prefix gets its own copy, so that installs into
# different prefixes may run side by side.
file(READ "${desktopEntrySource}" entry)
string(REPLACE "\nExec=nuvrel\n" "\nExec=${CMAKE_INSTALL_PREFIX}/${programPath}\n" entry "${entry}")
string(MD5 prefixHash "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
get_filename_component(name "${desktopEntrySource}" NAME)
set(copy "${desktopEntryScratch}/${prefixHash}/${name}")
file(WRITE "${copy}" "${entry}")
file(INSTALL "${copy}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${desktopEntryFolder}")
