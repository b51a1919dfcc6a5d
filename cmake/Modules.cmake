# One static library per source folder, one test program per test folder.
# Sources are picked up by glob so adding a file needs no edit here.

# In a unity build (-DCMAKE_UNITY_BUILD=ON) each source is an include of a generated file, so
# the types of its anonymous namespace look to GCC as if they came from a header; per-file
# builds keep the warning.
set(CS_UNITY_PRELUDE "#pragma GCC diagnostic ignored \"-Wsubobject-linkage\"\n")

# cs_module(<target> DEPS <targets...>): library from the *.cpp of the calling folder.
function(cs_module target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_compile_options(${target} PRIVATE ${CS_MODULE_OPTIONS})
    set_target_properties(${target} PROPERTIES UNITY_BUILD_CODE_BEFORE_INCLUDE "${CS_UNITY_PRELUDE}")
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# cs_test(<name> DEPS <targets...> [LABELS <labels...>]): a GoogleTest program from
# the *.cpp of the calling folder, registered with CTest test by test.
function(cs_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES UNITY_BUILD_CODE_BEFORE_INCLUDE "${CS_UNITY_PRELUDE}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} cs_testsupport GTest::gtest GTest::gmock)
  # Player data a test writes without a folder of its own (settings saved as they change) goes
  # to the build tree, never into the data folder of whoever runs the tests.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "CS_ASSETS_DIR=${CS_ASSETS_DIR}"
      ENVIRONMENT_MODIFICATION "XDG_DATA_HOME=set:${CMAKE_BINARY_DIR}/test-data")
endfunction()

# cs_bench(<name> DEPS <targets...>): a Google Benchmark program from the *.cpp of the calling folder.
function(cs_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  # Benchmark files repeat helper names in their anonymous namespaces.
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
