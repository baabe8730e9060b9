# The real program's main window, on an X server of its own with openbox.
include(${PROJECT_SOURCE_DIR}/tests/harness/harness.cmake)

add_executable(main_window_test ${CMAKE_CURRENT_LIST_DIR}/main_window_test.cpp)
target_link_libraries(main_window_test PRIVATE poko_program_harness GTest::gtest_main Qt6::Gui)
# The artwork the program shows, as the build tree holds it.
target_compile_definitions(main_window_test PRIVATE POKO_IMAGES="${POKO_BUILD_DATA_DIR}/images")
add_dependencies(main_window_test pokopoko95 poko_resources)

add_test(NAME gui_main_window
  COMMAND ${PROJECT_SOURCE_DIR}/tests/harness/with_display.sh $<TARGET_FILE:main_window_test>)
set_tests_properties(gui_main_window PROPERTIES TIMEOUT 180 RESOURCE_LOCK x_server)

add_executable(entry_editor_window_test ${CMAKE_CURRENT_LIST_DIR}/entry_editor_window_test.cpp)
target_link_libraries(entry_editor_window_test PRIVATE poko_program_harness GTest::gtest_main Qt6::Gui)
target_compile_definitions(entry_editor_window_test PRIVATE
  POKO_DATA="${POKO_BUILD_DATA_DIR}" POKO_RESOURCES="${PROJECT_SOURCE_DIR}/resources")
add_dependencies(entry_editor_window_test pokopoko95 poko_resources)

add_test(NAME gui_entry_editor
  COMMAND ${PROJECT_SOURCE_DIR}/tests/harness/with_display.sh $<TARGET_FILE:entry_editor_window_test>)
set_tests_properties(gui_entry_editor PROPERTIES TIMEOUT 180 RESOURCE_LOCK x_server)

add_executable(menu_dialogs_window_test ${CMAKE_CURRENT_LIST_DIR}/menu_dialogs_window_test.cpp)
target_link_libraries(menu_dialogs_window_test PRIVATE poko_program_harness GTest::gtest_main)
add_dependencies(menu_dialogs_window_test pokopoko95)

add_test(NAME gui_menu_dialogs
  COMMAND ${PROJECT_SOURCE_DIR}/tests/harness/with_display.sh $<TARGET_FILE:menu_dialogs_window_test>)
set_tests_properties(gui_menu_dialogs PROPERTIES TIMEOUT 180 RESOURCE_LOCK x_server)
