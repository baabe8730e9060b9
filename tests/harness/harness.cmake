# The display harness and the X client of the GUI and system tests. The
# harness checks itself; every test that needs a display runs through it.
include_guard(GLOBAL)

pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst)
add_library(poko_x_client STATIC ${CMAKE_CURRENT_LIST_DIR}/x_client.cpp)
target_include_directories(poko_x_client PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(poko_x_client PRIVATE PkgConfig::X11 PkgConfig::XTST)

# The real program under test: its runs, its settings file and its main window.
add_library(poko_program_harness STATIC
  ${CMAKE_CURRENT_LIST_DIR}/program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_file.cpp)
target_link_libraries(poko_program_harness PUBLIC poko_x_client GTest::gtest PRIVATE SQLite::SQLite3)
target_compile_definitions(poko_program_harness PRIVATE POKO_BINARY="$<TARGET_FILE:pokopoko95>")
add_dependencies(poko_program_harness pokopoko95)

add_test(NAME harness_with_display COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_display_test.sh)
set_tests_properties(harness_with_display PROPERTIES TIMEOUT 120 RESOURCE_LOCK x_server)
