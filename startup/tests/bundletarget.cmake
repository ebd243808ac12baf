# Run by the test startup_bundle_target: `cmake --build build --target Velmora` makes the
# bundle's own executable, and with it every module that the bundle loads on first use (without
# them it cannot go online, remember a password, print or accept an update). It reads the
# build's Ninja files only, so it is cheap. Variables: NINJA, BUILD, EXPECTED (the executable on
# its first line, then the modules, as paths in the build folder).
cmake_minimum_required(VERSION 3.25)
file(STRINGS ${EXPECTED} modules)
list(POP_FRONT modules executable)

execute_process(COMMAND ${NINJA} -t query Velmora WORKING_DIRECTORY ${BUILD}
                OUTPUT_VARIABLE query RESULT_VARIABLE result)
string(REGEX MATCH "input: phony\n([^\n]*)\n  outputs:" match "${query}")
string(STRIP "${CMAKE_MATCH_1}" built)
if(NOT result EQUAL 0 OR NOT built STREQUAL executable)
  message(FATAL_ERROR "The target Velmora builds \"${built}\", not ${executable}:\n${query}")
endif()

execute_process(COMMAND ${NINJA} -t inputs Velmora WORKING_DIRECTORY ${BUILD}
                OUTPUT_VARIABLE inputs RESULT_VARIABLE result)
string(REPLACE "\n" ";" inputs "${inputs}")
foreach(module ${modules})
  if(NOT module IN_LIST inputs)
    message(FATAL_ERROR "The target Velmora does not build ${module}")
  endif()
endforeach()
