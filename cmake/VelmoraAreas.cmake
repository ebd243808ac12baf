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
