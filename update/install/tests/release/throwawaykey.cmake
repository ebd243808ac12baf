# Run by the release test's build: makes a throw-away release key pair with the release tool
# and writes the application's build settings with only its public half and the loopback
# feed host. Variables: TOOL, KEY, HEADER, VELMORA_FEED_HOST.
file(REMOVE ${KEY})
execute_process(COMMAND ${TOOL} new ${KEY} OUTPUT_VARIABLE VELMORA_UPDATE_PUBLIC_KEY
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "velmora-release-key could not make a key pair")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../../../buildsettings.cmake)
velmora_write_build_settings(${HEADER})
# A throw-away key, read by the test inside the simulated Mac as another user.
file(CHMOD ${KEY} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
