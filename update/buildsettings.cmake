# The updater's two build settings, checked before anything is built, and the header that
# carries them into the application: velmora_write_build_settings(HEADER) writes it from the
# variables VELMORA_FEED_HOST and VELMORA_UPDATE_PUBLIC_KEY. Also run as a script
# (cmake -DHEADER=... -DVELMORA_FEED_HOST=... -DVELMORA_UPDATE_PUBLIC_KEY=... -P).
set(VELMORA_BUILD_SETTINGS_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/buildsettings.h.in)

function(velmora_write_build_settings header)
  # An Ed25519 public key is 32 bytes: 43 Base64 digits, the last of them holding 2 bits of
  # the key and 4 zero bits, and one "=". An updater built with anything else could verify no
  # update at all, so such a build is refused here rather than found out by its users.
  string(LENGTH "${VELMORA_UPDATE_PUBLIC_KEY}" length)
  if(NOT length EQUAL 44 OR NOT VELMORA_UPDATE_PUBLIC_KEY MATCHES "^[A-Za-z0-9+/]+[AEIMQUYcgkosw048]=$")
    message(FATAL_ERROR "VELMORA_UPDATE_PUBLIC_KEY must be the Base64 of a 32-byte Ed25519 public key "
                        "(44 characters, as velmora-release-key prints it), not \"${VELMORA_UPDATE_PUBLIC_KEY}\"")
  endif()
  # A host name or address, with a port where one is given: nothing that could change the
  # address's path or the text it is written into.
  if(NOT VELMORA_FEED_HOST MATCHES "^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?$")
    message(FATAL_ERROR "VELMORA_FEED_HOST must be a host name with an optional port, not \"${VELMORA_FEED_HOST}\"")
  endif()
  configure_file(${VELMORA_BUILD_SETTINGS_TEMPLATE} ${header} @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  velmora_write_build_settings(${HEADER})
endif()
