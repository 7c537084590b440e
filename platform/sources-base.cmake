# Strings, GDI objects, resources and dialog templates.
list(APPEND NUVREL_PLATFORM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/cstring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_template.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gdi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resources.cpp
)
