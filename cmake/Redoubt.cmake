# Shared compile options and the per-folder library helper.
add_library(redoubt_options INTERFACE)
target_compile_options(redoubt_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
# GCC 12 reports -Wrestrict inside std::string at high optimisation (a known false
# positive of that release), which would fail warnings-as-errors builds.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(redoubt_options INTERFACE -Wno-restrict)
endif()
if(REDOUBT_WERROR)
  target_compile_options(redoubt_options INTERFACE -Werror)
endif()
target_include_directories(redoubt_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(redoubt_options INTERFACE
  REDOUBT_VERSION="${PROJECT_VERSION}"
  REDOUBT_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# With the fuzz targets built, the game's libraries carry the fuzzer's coverage hooks, so that
# fuzzing finds its way through them; the tests and tools go without, and run faster.
function(redoubt_fuzz_coverage target)
  if(REDOUBT_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# redoubt_library(NAME [DEPS lib...] [PRIVATE_DEPS lib...] [EXCLUDE regex])
# Builds every .cpp under the folder, except those matching EXCLUDE, into one static library.
function(redoubt_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT srcs)
    set(srcs ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC redoubt_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  redoubt_fuzz_coverage(${name})
endfunction()

# redoubt_test(NAME FOLDER DEPS lib... [EXCLUDE regex]): one GoogleTest binary per folder
# of tests/.
function(redoubt_test name folder)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs} ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${REDOUBT_UNITY_TESTS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE REDOUBT_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
