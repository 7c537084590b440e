# The tests of the program that apply on Windows, run under Wine.

# The real nuvrel.exe under Wine on a virtual X display with openbox, driven from the keyboard as
# a user would, checked by screenshots and by what Wine reports of its windows (the probe).
# It has a Wine prefix of its own: a prefix's desktop process lives on the X display of the
# program that started it, and every window of the prefix is laid out for that display's screen;
# sharing the build's prefix with another window test, the program would be centred for the
# other test's display and lose its desktop process when that display ends.
add_executable(wine_window_probe wine_window_probe.cpp)

find_program(NUVREL_WINE_TEST_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT NUVREL_WINE_TEST_PYTHON)
  find_program(NUVREL_WINE_TEST_PYTHON python3)
endif()
if(NUVREL_WINE_TEST_PYTHON)
  add_test(NAME WineWindow.Session
    COMMAND ${NUVREL_WINE_TEST_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/wine_window_test.py
            --wine-run ${NUVREL_WINE_RUN} --prefix ${CMAKE_BINARY_DIR}/wine-window-prefix
            --program $<TARGET_FILE:nuvrel> --probe $<TARGET_FILE:wine_window_probe>
            --screenshots ${CMAKE_CURRENT_BINARY_DIR}/wine-window-screenshots)
  # The first run makes the prefix (wineboot: some fifteen seconds and 700 MB of disk).
  set_tests_properties(WineWindow.Session PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
else()
  message(WARNING "python3 not found: the test of nuvrel.exe's window under Wine is not built")
endif()
