# The tests of the Win32 back-end's windows and dialogs, run under Wine, with the program's
# resources for the dialog template.
add_executable(platform_win32_tests win32_window_test.cpp)
target_sources(platform_win32_tests PRIVATE $<TARGET_OBJECTS:nuvrel_res>)
target_link_libraries(platform_win32_tests PRIVATE nuvrel_platform oleaut32 GTest::gtest_main)
gtest_discover_tests(platform_win32_tests)
