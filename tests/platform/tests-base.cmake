if(TARGET nuvrel_platform)
  # Strings and GDI objects: no Qt application object, no Qt in the tests.
  add_executable(platform_base_tests
    ${CMAKE_CURRENT_LIST_DIR}/cstring_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_template_test.cpp
  )
  target_link_libraries(platform_base_tests PRIVATE nuvrel_platform GTest::gtest_main)
  gtest_discover_tests(platform_base_tests)

  # The compiled resources, read through the Qt resource tree of the test executable itself.
  add_executable(platform_resource_tests
    ${CMAKE_CURRENT_LIST_DIR}/resource_contents_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resource_version_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resource_icon_test.cpp
  )
  target_link_libraries(platform_resource_tests PRIVATE nuvrel_platform Qt6::Gui GTest::gtest_main)
  gtest_discover_tests(platform_resource_tests)
endif()
