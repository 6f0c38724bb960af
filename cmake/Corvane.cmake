# Helpers shared by every module's CMakeLists.txt.
#
#   corvane_library(<target> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
#     A library from every .cpp below the calling folder (header-only when there is none).
#     Headers are included from the project root: #include "engine/core/Log.h". Its sources see
#     CORVANE_MODULE, the target's name as a string, to pass as the module of registered types.
#   corvane_test(<target> [DEPS <targets...>])
#     A GoogleTest program from every .cpp below the calling folder, registered with CTest; its
#     data folder lies in the build tree and SDL runs offscreen (tests/support/TestMain.cpp).
#   corvane_bench(<target> [DEPS <targets...>])
#     A Google Benchmark program from every .cpp below the calling folder.
#
# With CORVANE_PCH (g++ only) every target they make reuses one of two precompiled headers, the
# standard library's common headers (plus GoogleTest's for the tests), built once per build tree:
# a clean build skips parsing them in every unit. Only headers that never change during work on
# the project go in, so an edit to our own headers rebuilds no more than without them.

# A folder below the caller with a CMakeLists.txt of its own is a module of its own: its sources
# are left to it.
function(_corvane_sources out)
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(GLOB_RECURSE _lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(_list IN LISTS _lists)
    get_filename_component(_dir ${_list} DIRECTORY)
    list(FILTER _srcs EXCLUDE REGEX "^${_dir}/")
  endforeach()
  set(${out} ${_srcs} PARENT_SCOPE)
endfunction()

function(_corvane_flags target scope)
  target_include_directories(${target} ${scope} ${PROJECT_SOURCE_DIR})
  if(CORVANE_PCH)
    # SDL's flags define it for some targets; a header built without it would not fit them. g++
    # defines _GNU_SOURCE, which already declares everything _REENTRANT once selected.
    target_compile_definitions(${target} ${scope} _REENTRANT)
  endif()
  if(CORVANE_DEBUG)
    target_compile_definitions(${target} ${scope} DEBUG=1 CORVANE_DEBUG_BUILD=1)
  endif()
  if(CORVANE_PLAYTEST)
    target_compile_definitions(${target} ${scope} CORVANE_PLAYTEST_BUILD=1)
  endif()
endfunction()

set(_corvane_pch_headers <algorithm> <array> <cmath> <cstddef> <cstdint> <cstring> <filesystem>
  <functional> <limits> <map> <memory> <optional> <ostream> <span> <stdexcept> <string>
  <string_view> <type_traits> <unordered_map> <utility> <vector>)

function(_corvane_pch target kind)
  if(NOT CORVANE_PCH)
    return()
  endif()
  set(owner corvane_pch_${kind})
  if(NOT TARGET ${owner})
    file(WRITE ${PROJECT_BINARY_DIR}/${owner}.cpp "// The unit that builds the precompiled header.\n")
    add_library(${owner} STATIC ${PROJECT_BINARY_DIR}/${owner}.cpp)
    _corvane_flags(${owner} PRIVATE)
    if(kind STREQUAL "test")
      target_link_libraries(${owner} PRIVATE GTest::gtest)
      target_precompile_headers(${owner} PRIVATE ${_corvane_pch_headers} <gtest/gtest.h>)
    else()
      target_precompile_headers(${owner} PRIVATE ${_corvane_pch_headers})
    endif()
  endif()
  # C sources (a vendored decoder) take no C++ header.
  get_target_property(srcs ${target} SOURCES)
  list(FILTER srcs INCLUDE REGEX "\\.c$")
  if(srcs)
    set_source_files_properties(${srcs} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

function(corvane_library name)
  cmake_parse_arguments(A "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  _corvane_sources(srcs)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    _corvane_flags(${name} PUBLIC)
    # The library's name, for the records it registers (TypeRegistry's module).
    target_compile_definitions(${name} PRIVATE CORVANE_MODULE="${name}")
    target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
    _corvane_pch(${name} lib)
  else()
    add_library(${name} INTERFACE)
    _corvane_flags(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

function(corvane_test name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  if(NOT TARGET corvane_test_main)
    # One main for every test program: it sets the test environment itself (see TestMain.cpp).
    add_library(corvane_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
    target_link_libraries(corvane_test_main PUBLIC GTest::gtest GTest::gmock)
    target_compile_definitions(corvane_test_main PRIVATE
      CORVANE_LSAN_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tests/lsan.supp")
  endif()
  _corvane_sources(srcs)
  if(NOT srcs)
    return()  # a folder still being written; nothing to build yet
  endif()
  add_executable(${name} ${srcs})
  _corvane_flags(${name} PRIVATE)
  target_link_libraries(${name} PRIVATE ${A_DEPS} corvane_test_main)
  _corvane_pch(${name} test)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endfunction()

function(corvane_bench name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  _corvane_sources(srcs)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  _corvane_flags(${name} PRIVATE)
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark benchmark::benchmark_main)
  _corvane_pch(${name} lib)
endfunction()

#   demos_scene(<target> [DEPS <targets...>])
#     A scene of the demo executable from every .cpp below the calling folder (under
#     apps/demos/scenes/): an object library, so the scene's registration is always linked, added
#     to the executable and to the demo tests (tests/apps/demos).
function(demos_scene name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  _corvane_sources(srcs)
  if(NOT srcs)
    return()
  endif()
  add_library(${name} OBJECT ${srcs})
  _corvane_flags(${name} PUBLIC)
  target_link_libraries(${name} PUBLIC demos_app ${A_DEPS})
  target_link_libraries(demos PRIVATE ${name})
  set_property(GLOBAL APPEND PROPERTY CORVANE_DEMO_SCENES ${name})
endfunction()
