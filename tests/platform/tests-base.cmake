if(TARGET nuvrel_platform)
  add_executable(platform_base_tests
    ${CMAKE_CURRENT_LIST_DIR}/cstring_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gdi_test.cpp
  )
  target_link_libraries(platform_base_tests PRIVATE nuvrel_platform GTest::gtest_main)
  gtest_discover_tests(platform_base_tests)
endif()
