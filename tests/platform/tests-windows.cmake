if(TARGET nuvrel_platform)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  # The window layer on the offscreen platform, driven by real toolkit key and mouse events.
  # The programs start the toolkit as the program's entry does (their own main).
  add_executable(platform_window_tests
    ${CMAKE_CURRENT_LIST_DIR}/toolkit_test_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/accessibility_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/message_map_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_translation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/edit_colour_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_menu_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/icon_test.cpp
  )
  target_link_libraries(platform_window_tests PRIVATE nuvrel_platform Qt6::Widgets Qt6::Test GTest::gtest)
  gtest_discover_tests(platform_window_tests
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 30)
endif()
