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
