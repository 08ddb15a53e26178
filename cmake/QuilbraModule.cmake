# How every target of quilbra-mouse is made: one place for the warnings, the include folders and
# moc, so that a module's CMakeLists.txt only says what it is built from and what it uses.
#
#   quilbra_add_library(NAME [QT] [LIBS ...] [PRIVATE_LIBS ...] SOURCES ...)
#   quilbra_add_executable(NAME [QT] [LIBS ...] SOURCES ...)
#   quilbra_add_test(NAME [QT] [SERIAL] [LIBS ...] SOURCES ...)  GoogleTest program, tests found by ctest;
#                                                        SERIAL: its tests run alone (they start X servers)
#   quilbra_add_bench(NAME [QT] [LIBS ...] SOURCES ...)   Google Benchmark program, run by hand
#
# QT runs moc over the sources (QObject classes); leave it out of the Qt-free modules.
# A library's LIBS are part of its interface, its PRIVATE_LIBS only of its implementation.
# Headers are included from src/ as "module/Header.h"; tests also from tests/ ("support/...").

include(GoogleTest)

function(quilbra_parse_target_arguments prefix name)
  cmake_parse_arguments(PARSE_ARGV 2 arg "QT" "" "SOURCES;LIBS;PRIVATE_LIBS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${name}: unexpected arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_SOURCES)
    message(FATAL_ERROR "${name}: no SOURCES")
  endif()
  foreach(key IN ITEMS QT SOURCES LIBS PRIVATE_LIBS)
    set(${prefix}_${key} "${arg_${key}}" PARENT_SCOPE)
  endforeach()
endfunction()

function(quilbra_set_target_defaults target uses_qt)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(uses_qt)
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

function(quilbra_add_library name)
  quilbra_parse_target_arguments(L ${name} ${ARGN})
  add_library(${name} STATIC ${L_SOURCES})
  target_link_libraries(${name} PUBLIC ${L_LIBS} PRIVATE ${L_PRIVATE_LIBS})
  quilbra_set_target_defaults(${name} "${L_QT}")
endfunction()

function(quilbra_add_executable name)
  quilbra_parse_target_arguments(E ${name} ${ARGN})
  if(E_PRIVATE_LIBS)
    message(FATAL_ERROR "${name}: a program has no interface, give all its libraries as LIBS")
  endif()
  add_executable(${name} ${E_SOURCES})
  target_link_libraries(${name} PRIVATE ${E_LIBS})
  quilbra_set_target_defaults(${name} "${E_QT}")
endfunction()

function(quilbra_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 test "SERIAL" "" "")
  quilbra_add_executable(${name} ${test_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE QUILBRA_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(serial FALSE)
  if(test_SERIAL)
    set(serial TRUE)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" RUN_SERIAL ${serial})
endfunction()

function(quilbra_add_bench name)
  quilbra_add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
