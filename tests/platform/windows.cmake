# The tests that apply to the Win32 back-end, run under Wine: the shared parts (strings in code
# page 936, which Windows converts with its own tables, and the dialog-template reader), the
# resources as the system finds them in the executable, and the back-end's windows.
add_executable(platform_base_tests
  cstring_test.cpp
  dialog_template_test.cpp
)
target_link_libraries(platform_base_tests PRIVATE nuvrel_platform GTest::gtest_main)
gtest_discover_tests(platform_base_tests)

add_executable(platform_resource_tests
  resource_contents_test.cpp
  resource_version_test.cpp
)
target_sources(platform_resource_tests PRIVATE $<TARGET_OBJECTS:nuvrel_res>)
target_link_libraries(platform_resource_tests PRIVATE nuvrel_platform GTest::gtest_main)
gtest_discover_tests(platform_resource_tests)

# The back-end's windows and dialogs, with the program's resources for the dialog template.
add_executable(platform_win32_tests win32_window_test.cpp)
target_sources(platform_win32_tests PRIVATE $<TARGET_OBJECTS:nuvrel_res>)
target_link_libraries(platform_win32_tests PRIVATE nuvrel_platform GTest::gtest_main)
gtest_discover_tests(platform_win32_tests)
