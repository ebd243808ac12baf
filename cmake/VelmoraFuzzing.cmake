# Fuzz targets and the sanitizer build.
#
# VELMORA_SANITIZE=ON builds everything with the address and undefined-behaviour sanitizers
# (a fault stops the program). VELMORA_FUZZ=ON (with clang) builds every fuzz target as a
# libFuzzer program and instruments the libraries it names for the fuzzer's coverage (only
# those: the instrumentation slows every program that links the code, and the end-to-end tests
# gain nothing from it); without it each fuzz target is built against a small driver that
# replays its seed files, so that every ordinary build runs the seeds as a test.
option(VELMORA_SANITIZE "Build with -fsanitize=address,undefined" OFF)
option(VELMORA_FUZZ "Build the fuzz targets with libFuzzer and run each for a bounded time (needs clang)" OFF)

if(VELMORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(VELMORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELMORA_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
endif()

set(VELMORA_FUZZ_REPLAY ${CMAKE_CURRENT_LIST_DIR}/fuzzreplay.cpp)

# velmora_add_fuzz_target(NAME <name> SOURCES <files...> [LIBS <targets...>] SEEDS <dir> [SECONDS <n>])
# SOURCES define LLVMFuzzerTestOneInput. Registers a CTest test of the same name (label "fuzz"):
# libFuzzer for SECONDS (default 20) over a corpus in the build folder that starts from SEEDS,
# or, in an ordinary build, one pass over the seed files.
function(velmora_add_fuzz_target)
  cmake_parse_arguments(F "" "NAME;SEEDS;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT F_SECONDS)
    set(F_SECONDS 20)
  endif()
  if(NOT IS_ABSOLUTE ${F_SEEDS})
    set(F_SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/${F_SEEDS})
  endif()
  if(VELMORA_FUZZ)
    add_executable(${F_NAME} ${F_SOURCES})
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer-no-link)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    foreach(lib ${F_LIBS})
      target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
    endforeach()
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}-corpus)
    file(MAKE_DIRECTORY ${corpus})
    # New inputs go to the first folder; the seeds in the source tree are only read.
    add_test(NAME ${F_NAME} COMMAND ${F_NAME} -max_total_time=${F_SECONDS} -timeout=10 -rss_limit_mb=2048
             -print_final_stats=1 ${corpus} ${F_SEEDS})
    # The run's own length is fixed, so the time-out only has to cover start-up and the last
    # input on a busy machine; the cost starts these fixed-length runs before the short tests.
    math(EXPR limit "${F_SECONDS} * 3 + 60")
    math(EXPR cost "${F_SECONDS} + 10")
    set_tests_properties(${F_NAME} PROPERTIES TIMEOUT ${limit} COST ${cost})
  else()
    add_executable(${F_NAME} ${F_SOURCES} ${VELMORA_FUZZ_REPLAY})
    add_test(NAME ${F_NAME} COMMAND ${F_NAME} ${F_SEEDS})
    set_tests_properties(${F_NAME} PROPERTIES TIMEOUT 300)
  endif()
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  set_tests_properties(${F_NAME} PROPERTIES LABELS fuzz)
endfunction()
