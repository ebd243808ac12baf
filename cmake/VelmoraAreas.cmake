# velmora_add_subfolders(): adds every folder below the current one that has a CMakeLists.txt,
# so that the parts of an area (tweaks/reading, tweaks/writing, ...) each keep their own.
macro(velmora_add_subfolders)
  file(GLOB _velmora_subfolders LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(_sub ${_velmora_subfolders})
    if(IS_DIRECTORY ${_sub} AND EXISTS ${_sub}/CMakeLists.txt)
      add_subdirectory(${_sub})
    endif()
  endforeach()
endmacro()

# velmora_add_layer(<target> [sources...] LINKS <targets below it...>)
# One layer of the application: a static library whose parts (the area's subfolders) add their
# sources with target_sources(<target> PRIVATE ...). It may start without sources of its own.
function(velmora_add_layer target)
  cmake_parse_arguments(L "" "" "LINKS" ${ARGN})
  add_library(${target} STATIC ${L_UNPARSED_ARGUMENTS})
  set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
  target_link_libraries(${target} PUBLIC ${L_LINKS})
endfunction()

# velmora_add_module(<target> [sources...] LINKS <libraries...> [NEEDED_BY <layer>])
# A module loaded on first use (platform/modules.h): a shared object in the bundle's
# Contents/PlugIns folder. It links only what its sources need, never a layer, so that no class
# of the application exists twice once it is loaded. NEEDED_BY makes the layer that loads it build
# it too, and with it every program that links that layer. The global property VELMORA_MODULES
# lists them all: a bundle's program builds every one, whichever layer loads it.
function(velmora_add_module target)
  cmake_parse_arguments(M "" "NEEDED_BY" "LINKS" ${ARGN})
  add_library(${target} MODULE ${M_UNPARSED_ARGUMENTS})
  set_property(GLOBAL APPEND PROPERTY VELMORA_MODULES ${target})
  target_link_libraries(${target} PRIVATE ${M_LINKS})
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${VELMORA_BUNDLE_PLUGINS})
  if(M_NEEDED_BY)
    add_dependencies(${M_NEEDED_BY} ${target})
  endif()
endfunction()

# velmora_find_modules(): called once at the end of the top CMakeLists.txt. Every program finds
# the modules through its run path, relative to itself so that it holds wherever the build folder
# is seen (the simulated system sees it at /sim/share): a program inside a bundle
# (Contents/MacOS) its own bundle's PlugIns, any other program the build's bundle, or PlugIns
# beside itself where a test is copied into the simulated system with them (sim/run-test).
function(velmora_find_modules)
  _velmora_targets_below(${CMAKE_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
    if(NOT folder)
      get_target_property(folder ${target} BINARY_DIR)
    endif()
    if(folder MATCHES "/Contents/MacOS$")
      set(path "$ORIGIN/../PlugIns")
    else()
      file(RELATIVE_PATH relative ${folder} ${VELMORA_BUNDLE_PLUGINS})
      set(path "$ORIGIN/${relative}" "$ORIGIN/PlugIns")
    endif()
    set_property(TARGET ${target} APPEND PROPERTY BUILD_RPATH "${path}")
  endforeach()
endfunction()
