# The standard headers nearly every file of the game reads (70,000 lines a file): compiled once per
# build into one precompiled header that every library of src/ uses, and once more with the test
# framework for the tests. They hold no header of ours, so they never go stale.
set(ZD_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <mutex> <optional>
    <set> <string> <string_view> <unordered_map> <variant> <vector>)
add_library(zd_pch OBJECT "${CMAKE_SOURCE_DIR}/cmake/pch/pch.cpp")
target_precompile_headers(zd_pch PRIVATE ${ZD_PCH_HEADERS})
target_compile_definitions(zd_pch PRIVATE
  ZD_GENERATED_ASSETS="${ZD_GENERATED_ASSETS}" ZD_SOURCE_ASSETS="${ZD_SOURCE_ASSETS}")

# zd_use_pch(TARGET): the target's files start from the shared precompiled standard headers.
function(zd_use_pch target)
  target_precompile_headers(${target} REUSE_FROM zd_pch)
endfunction()

# zd_layer_includes(NAME DIR EXCLUDE...): the one include folder layer NAME exports,
# build/include/NAME, in which DIR links to src/DIR (leaving out the sub-folders in EXCLUDE), so
# its headers keep their spelling ("engine/scene.h") and a layer sees only its own headers and
# those of the layers it depends on: an include that points upward fails to compile.
function(zd_layer_includes out name dir)
  set(root "${CMAKE_BINARY_DIR}/include/${name}")
  cmake_path(GET dir PARENT_PATH parent)
  file(MAKE_DIRECTORY "${root}/${parent}")
  if(ARGN)
    # Link each entry but the excluded ones; a new file re-runs the configure step. A folder that an
    # older configuration linked whole is unlinked first, so no link lands inside the sources.
    if(IS_SYMLINK "${root}/${dir}")
      file(REMOVE "${root}/${dir}")
    endif()
    file(MAKE_DIRECTORY "${root}/${dir}")
    file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE "${CMAKE_SOURCE_DIR}/src/${dir}"
         "${CMAKE_SOURCE_DIR}/src/${dir}/*")
    list(REMOVE_ITEM entries ${ARGN})
    foreach(e ${entries})
      if(NOT IS_SYMLINK "${root}/${dir}/${e}")
        file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${dir}/${e}" "${root}/${dir}/${e}" SYMBOLIC)
      endif()
    endforeach()
  elseif(NOT IS_SYMLINK "${root}/${dir}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${dir}" "${root}/${dir}" SYMBOLIC)
  endif()
  set(${out} "${root}" PARENT_SCOPE)
endfunction()

# zd_layer_link_header(NAME HEADER): one more header (a path under src/) exported by layer NAME.
function(zd_layer_link_header name header)
  set(link "${CMAKE_BINARY_DIR}/include/${name}/${header}")
  if(NOT IS_SYMLINK "${link}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${header}" "${link}" SYMBOLIC)
  endif()
endfunction()

# zd_src_warnings(TARGET): the stricter warnings the game's own code is built with (implicit
# narrowing and shadowed names hide real faults), as errors when ZD_WERROR is on.
function(zd_src_warnings target)
  # GCC 12 reports std::string's own inlined copies as out of bounds or overflowing once the standard
  # headers come first (as the precompiled headers put them), and a std::variant's moved members as
  # maybe uninitialised once files are compiled together: known false alarms of that version, left
  # out there (the address sanitizer build still checks every access; a plain use before
  # initialisation is still an error).
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion
    $<$<CXX_COMPILER_ID:Clang>:-Wno-sign-conversion>
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-array-bounds>
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-stringop-overflow>
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-maybe-uninitialized>
    $<$<BOOL:${ZD_WERROR}>:-Werror>)
endfunction()

# zd_layer(NAME DIR DEPS...): a static library made of every .cpp under src/DIR (not recursing into
# sub-folders listed in EXCLUDE). Layers are separate targets, each exporting only its own include
# folder, so a wrong include fails to compile and a wrong call fails to link.
function(zd_layer name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;PRIVATE_DEPS" ${ARGN})
  zd_layer_includes(include_root ${name} ${dir} ${ARG_EXCLUDE})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "/src/${dir}/${ex}/")
  endforeach()
  if(NOT srcs)
    # A layer with no code yet still links for the layers above it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${include_root}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  zd_use_pch(${name})
  target_include_directories(${name} PUBLIC "${include_root}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  zd_src_warnings(${name})
  target_compile_definitions(${name} PRIVATE
    ZD_GENERATED_ASSETS="${ZD_GENERATED_ASSETS}" ZD_SOURCE_ASSETS="${ZD_SOURCE_ASSETS}")
endfunction()

# zd_test_flags(TARGET): tests carry line tables only: a failure still names its file and line,
# and the full debug information was a third of their compile time. The tests' own code is
# optimised less than the game's: their time goes into the game's code, and their hundreds of
# assertions cost a quarter of the compile at -O2, and in the sanitizer build, where every assertion
# is instrumented, nearly two thirds at -O1.
function(zd_test_flags target)
  target_compile_options(${target} PRIVATE -g1 $<IF:$<BOOL:${ZD_SANITIZE}>,-O0,-O1>)
  # A test file's fixture lives in its anonymous namespace; compiled together with others, GCC takes
  # the file for a header and warns about every test of that fixture.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# zd_test_pch(): the tests' precompiled headers (the standard ones and the test framework), made
# with the first test program.
function(zd_test_pch)
  if(TARGET zd_test_pch)
    return()
  endif()
  add_library(zd_test_pch OBJECT "${CMAKE_SOURCE_DIR}/cmake/pch/test_pch.cpp")
  # The whole-game tests (compiled one by one) all read the game's UI map as JSON.
  target_precompile_headers(zd_test_pch PRIVATE ${ZD_PCH_HEADERS} <gtest/gtest.h> <filesystem> <fstream>
    <sstream> <nlohmann/json.hpp>)
  target_link_libraries(zd_test_pch PRIVATE GTest::gtest nlohmann_json::nlohmann_json)
  zd_test_flags(zd_test_pch)
endfunction()

# zd_add_test(NAME SOURCES... LIBS... LABEL label [TIMEOUT s] [COST c]): one GoogleTest executable,
# registered with CTest case by case, with its label, environment, timeout and cost set in one place.
# CTest starts the costliest first when it has no times of its own yet (a fresh clone): long tests
# left to the end would run on one core while the other idles.
function(zd_add_test name)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT;COST" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * ${ZD_TEST_TIME_FACTOR}")
  math(EXPR discovery "60 * ${ZD_TEST_TIME_FACTOR}")
  add_executable(${name} ${ARG_SOURCES})
  # Every test file reads the test framework's header: parsed once per build, not once per file.
  zd_test_pch()
  target_precompile_headers(${name} REUSE_FROM zd_test_pch)
  zd_test_flags(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    ZD_TEST_DATA="${CMAKE_SOURCE_DIR}/tests" ZD_BINARY_DIR="${CMAKE_BINARY_DIR}"
    ZD_GENERATED_ASSETS="${ZD_GENERATED_ASSETS}" ZD_SOURCE_ASSETS="${ZD_SOURCE_ASSETS}")
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT} COST ${ARG_COST}
    DISCOVERY_TIMEOUT ${discovery})
endfunction()

# zd_layer_tests(LAYER LIBS...): every *_test.cpp under tests/LAYER becomes one test executable.
function(zd_layer_tests layer)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT;COST" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${layer}/*_test.cpp")
  if(srcs)
    zd_add_test(zd_${layer}_tests SOURCES ${srcs} LIBS ${ARG_LIBS} LABEL ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT}
                COST ${ARG_COST})
  endif()
endfunction()
