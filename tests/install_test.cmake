# `cmake --install` into a scratch prefix puts every file in its standard place.
# Run with: cmake -DBUILD=<build dir> -DSOURCE=<source dir> -DWORK=<scratch dir> -DAPP_ID=<id>
#                 -DBINDIR=<bin> -DDATADIR=<share> -P install_test.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (exit ${rc}):\n${out}${err}")
endif()

set(expected
    "${BINDIR}/klarion"
    "${BINDIR}/klarion-render"
    "${DATADIR}/klarion/Languages.txt"
    "${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg"
    "${DATADIR}/applications/${APP_ID}.desktop"
    "${DATADIR}/metainfo/${APP_ID}.metainfo.xml"
    "${DATADIR}/mime/packages/${APP_ID}.xml")
file(GLOB scenarios RELATIVE "${SOURCE}/resources/scenarios" "${SOURCE}/resources/scenarios/*.klarion")
if(NOT scenarios)
  message(SEND_ERROR "no scenario files in resources/scenarios")
endif()
foreach(s IN LISTS scenarios)
  list(APPEND expected "${DATADIR}/klarion/scenarios/${s}")
endforeach()
foreach(f IN LISTS expected)
  if(NOT EXISTS "${WORK}/${f}" OR IS_DIRECTORY "${WORK}/${f}")
    message(SEND_ERROR "not installed: ${f}")
  endif()
endforeach()

# Nothing else lands in the prefix.
file(GLOB_RECURSE installed RELATIVE "${WORK}" "${WORK}/*")
list(SORT installed)
set(sorted ${expected})
list(SORT sorted)
if(NOT installed STREQUAL sorted)
  message(SEND_ERROR "installed files differ:\n  got      ${installed}\n  expected ${sorted}")
endif()

# The installed program starts from its new place (an unknown window ends it
# before any window opens); the data files are the sources' bytes.
execute_process(COMMAND "${WORK}/${BINDIR}/klarion" --open frmNoSuchWindow
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "unknown window")
  message(SEND_ERROR "installed klarion: exit ${rc}, stderr '${err}'")
endif()
foreach(pair "Languages.txt|${DATADIR}/klarion/Languages.txt"
             "${APP_ID}.mime.xml|${DATADIR}/mime/packages/${APP_ID}.xml"
             "${APP_ID}.svg|${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg"
             "${APP_ID}.desktop|${DATADIR}/applications/${APP_ID}.desktop"
             "${APP_ID}.metainfo.xml|${DATADIR}/metainfo/${APP_ID}.metainfo.xml")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SOURCE}/resources/${source}" "${WORK}/${target}"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "${target} differs from resources/${source}")
  endif()
endforeach()

# The installed program names its command line.
execute_process(COMMAND "${WORK}/${BINDIR}/klarion" --help RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "--settings FILE" OR NOT out MATCHES "FILE\\.klarion" OR NOT out MATCHES "--set NAME=VALUE")
  message(SEND_ERROR "klarion --help: exit ${rc}, '${out}${err}'")
endif()

# The MIME database of the prefix knows the settings files, and the desktop entry opens them.
if(NOT UPDATE_MIME OR NOT EXISTS "${UPDATE_MIME}")
  message(FATAL_ERROR "update-mime-database not found: run scripts/deps.sh (package shared-mime-info)")
endif()
execute_process(COMMAND "${UPDATE_MIME}" -V "${WORK}/${DATADIR}/mime" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR err MATCHES "[Ee]rror|[Ww]arning|[Uu]nknown")
  message(SEND_ERROR "update-mime-database: exit ${rc}\n${out}${err}")
endif()
if(NOT EXISTS "${WORK}/${DATADIR}/mime/application/x-klarion-settings.xml")
  message(SEND_ERROR "the MIME database has no application/x-klarion-settings")
endif()
file(READ "${WORK}/${DATADIR}/mime/globs2" globs)
if(NOT globs MATCHES "application/x-klarion-settings:\\*\\.klarion")
  message(SEND_ERROR "the MIME globs have no *.klarion: ${globs}")
endif()
file(READ "${WORK}/${DATADIR}/applications/${APP_ID}.desktop" entry)
if(NOT entry MATCHES "\nMimeType=[^\n]*application/x-klarion-settings;" OR NOT entry MATCHES "\nExec=klarion %[fFuU]\n")
  message(SEND_ERROR "the desktop entry does not open settings files:\n${entry}")
endif()

# A double-click, as a desktop without its own file manager does it: xdg-open finds the
# type by the prefix's MIME database and runs the desktop entry's command with the file.
# The command is a stand-in that writes down what it was given: `klarion FILE` itself is
# tested with the program.
if(NOT XDG_OPEN OR NOT EXISTS "${XDG_OPEN}" OR NOT UPDATE_DESKTOP OR NOT EXISTS "${UPDATE_DESKTOP}")
  message(FATAL_ERROR "xdg-open or update-desktop-database not found: run scripts/deps.sh (xdg-utils, desktop-file-utils)")
endif()
execute_process(COMMAND "${UPDATE_DESKTOP}" "${WORK}/${DATADIR}/applications" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(SEND_ERROR "update-desktop-database: exit ${rc}\n${err}")
endif()
set(standIn "${WORK}/stand-in")
file(MAKE_DIRECTORY "${standIn}" "${WORK}/xdg-home" "${WORK}/xdg-config")
file(WRITE "${standIn}/klarion" "#!/bin/sh\nprintf '%s\\n' \"$@\" > '${WORK}/opened-with.txt'\n")
file(CHMOD "${standIn}/klarion" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
file(GLOB scenarios "${WORK}/${DATADIR}/klarion/scenarios/*.klarion")
list(GET scenarios 0 scenario)
file(REMOVE "${WORK}/opened-with.txt")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "PATH=${standIn}:$ENV{PATH}"
                        "XDG_DATA_DIRS=${WORK}/${DATADIR}:/usr/share" "XDG_DATA_HOME=${WORK}/xdg-home"
                        "XDG_CONFIG_HOME=${WORK}/xdg-config" "XDG_CURRENT_DESKTOP=" "DISPLAY=:0"
                        "${XDG_OPEN}" "${scenario}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
# The command may run after xdg-open has returned.
foreach(i RANGE 50)
  if(EXISTS "${WORK}/opened-with.txt")
    break()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 0.1)
endforeach()
if(EXISTS "${WORK}/opened-with.txt")
  file(READ "${WORK}/opened-with.txt" given)
else()
  set(given "")
endif()
if(NOT rc EQUAL 0 OR NOT given STREQUAL "${scenario}\n")
  message(SEND_ERROR "xdg-open ${scenario}: exit ${rc}, the program was given '${given}'\n${out}${err}")
endif()
