# The desktop entry and the AppStream metadata pass their validators.
# Run with: cmake -DDESKTOP=<.desktop> -DMETAINFO=<.metainfo.xml>
#                 -DDESKTOP_VALIDATE=<desktop-file-validate> -DAPPSTREAMCLI=<appstreamcli> -P desktop_files_test.cmake
cmake_minimum_required(VERSION 3.25)

foreach(tool DESKTOP_VALIDATE APPSTREAMCLI)
  if(NOT ${tool} OR NOT EXISTS "${${tool}}")
    message(FATAL_ERROR "${tool} not found: run scripts/deps.sh (packages desktop-file-utils, appstream)")
  endif()
endforeach()

# validate(ARGS...): runs a validator; its output is shown, a non-zero exit fails the test.
function(validate)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${ARGN}\n${out}${err}")
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "failed (exit ${rc}): ${ARGN}")
  endif()
endfunction()

validate("${DESKTOP_VALIDATE}" "${DESKTOP}")
validate("${APPSTREAMCLI}" validate --no-net "${METAINFO}")

# The ids agree: the metadata launches this desktop entry, whose icon is the one installed.
get_filename_component(desktop_id "${DESKTOP}" NAME)
file(READ "${METAINFO}" meta)
if(NOT meta MATCHES "<launchable type=\"desktop-id\">${desktop_id}</launchable>")
  message(SEND_ERROR "the metadata does not launch ${desktop_id}")
endif()
string(REGEX REPLACE "\\.desktop$" "" app_id "${desktop_id}")
file(STRINGS "${DESKTOP}" icon_line REGEX "^Icon=")
if(NOT icon_line STREQUAL "Icon=${app_id}")
  message(SEND_ERROR "the desktop entry's icon is '${icon_line}', not ${app_id}")
endif()
