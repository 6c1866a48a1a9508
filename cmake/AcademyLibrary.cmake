# academy_include_root(<target> <scope> <folder>): includes are written from the folder's parent
# ("engine/kernel/Runtime.h"), but a target sees only the folders of what it links: each folder gets an include
# root of its own in the build tree, holding one link named after the folder. An include across the layering
# therefore fails to build instead of creeping in.
function(academy_include_root target scope folder)
  get_filename_component(name ${folder} NAME)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  if(NOT EXISTS ${root}/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# academy_library(<name> [DEPS <lib>...]): one static library per src/ folder, sources globbed from its subfolders.
# Dependencies are declared here explicitly; with the include roots above, they are the only headers in reach.
function(academy_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # Headers only, so far.
    add_library(${name} INTERFACE)
    academy_include_root(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  academy_include_root(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  academy_precompile(${name})
endfunction()

# The heavy standard and JSON headers once per target instead of once per source file: it halves a clean build.
function(academy_precompile target)
  if(ACADEMY_FUZZ)
    return()  # the fuzz build uses clang; keep it plain
  endif()
  target_precompile_headers(${target} PRIVATE
    <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <unordered_map> <vector>
    <nlohmann/json.hpp> ${ARGN})
endfunction()

# academy_tests(<folder> LIBS <lib>...): tests/<folder>/*.cpp into one gtest program, labelled by folder.
function(academy_tests folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target ${folder}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} test_support GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    ACADEMY_SOURCE_ASSETS="${ACADEMY_SOURCE_ASSETS}"
    ACADEMY_TEST_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
  academy_precompile(${target} <gtest/gtest.h>)
  gtest_discover_tests(${target} PROPERTIES LABELS ${folder} DISCOVERY_TIMEOUT 60)
endfunction()
