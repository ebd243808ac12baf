# velmora_add_test(NAME <name> SOURCES <files...> [LIBS <targets...>] [ENV <VAR=value...>] [LABELS <labels...>])
# Builds one Qt Test executable and registers it with CTest. Window tests run on Qt's
# offscreen platform, so no display is needed.
function(velmora_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${T_ENV}"
    TIMEOUT 300)
  if(T_LABELS)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# velmora_add_sim_test(NAME <name> SOURCES <files...> [LIBS <targets...>] [CASES <case>...])
# A test program that runs inside a fresh simulated Mac (sim/run-test): its command lines reach
# the stand-in tools (sudo, defaults, osascript, ...) and touch only the sandbox root.
# With CASES, each case "<suffix>=<function>[,<function>...]" is a test <name>_<suffix> of its
# own that runs those test functions in a fresh simulated Mac of its own.
function(velmora_add_sim_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;CASES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  set(tests)
  if(T_CASES)
    foreach(case IN LISTS T_CASES)
      string(REGEX REPLACE "=.*" "" suffix "${case}")
      string(REGEX REPLACE "^[^=]*=" "" functions "${case}")
      string(REPLACE "," ";" functions "${functions}")
      add_test(NAME ${T_NAME}_${suffix}
               COMMAND ${CMAKE_SOURCE_DIR}/sim/run-test $<TARGET_FILE:${T_NAME}> ${functions})
      list(APPEND tests ${T_NAME}_${suffix})
    endforeach()
  else()
    add_test(NAME ${T_NAME} COMMAND ${CMAKE_SOURCE_DIR}/sim/run-test $<TARGET_FILE:${T_NAME}>)
    set(tests ${T_NAME})
  endif()
  # On a fresh clone CTest knows no test's time yet and starts them in the order they were
  # added; the cost (seconds, roughly) starts these long ones first, the short ones beside them.
  set_tests_properties(${tests} PROPERTIES TIMEOUT 600 LABELS "sim" COST 120
    ENVIRONMENT "VELMORA_SIM_BIN=${CMAKE_BINARY_DIR}/sim/bin;VELMORA_SIM_MODULES=${VELMORA_BUNDLE_PLUGINS}")
endfunction()

# velmora_add_logic_test(NAME <name> SOURCES <files...>)
# A unit test of the logic library: it links Qt Core, Qt Test and velmora_logic, nothing more.
function(velmora_add_logic_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test velmora_logic)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  # The label lets dev/check-layers find the pure tests and read their link lines.
  set_tests_properties(${T_NAME} PROPERTIES TIMEOUT 300 LABELS logic)
endfunction()
