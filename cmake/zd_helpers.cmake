# zd_layer(NAME DIR DEPS...): a static library made of every .cpp under src/DIR (not recursing into
# sub-folders listed in EXCLUDE). Layers are separate targets so a wrong include fails to link.
function(zd_layer name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp")
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "/src/${dir}/${ex}/")
  endforeach()
  if(NOT srcs)
    # A layer with no code yet still links for the layers above it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_compile_definitions(${name} PRIVATE
    ZD_GENERATED_ASSETS="${ZD_GENERATED_ASSETS}" ZD_SOURCE_ASSETS="${ZD_SOURCE_ASSETS}")
endfunction()

# zd_add_test(NAME SOURCES... LIBS... LABEL label): one GoogleTest executable, registered with CTest
# case by case, with its label, environment and timeout set in one place.
function(zd_add_test name)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    ZD_TEST_DATA="${CMAKE_SOURCE_DIR}/tests" ZD_BINARY_DIR="${CMAKE_BINARY_DIR}"
    ZD_GENERATED_ASSETS="${ZD_GENERATED_ASSETS}" ZD_SOURCE_ASSETS="${ZD_SOURCE_ASSETS}")
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()

# zd_layer_tests(LAYER LIBS...): every *_test.cpp under tests/LAYER becomes one test executable.
function(zd_layer_tests layer)
  cmake_parse_arguments(ARG "" "LABEL" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${layer}/*_test.cpp")
  if(srcs)
    zd_add_test(zd_${layer}_tests SOURCES ${srcs} LIBS ${ARG_LIBS} LABEL ${ARG_LABEL})
  endif()
endfunction()
