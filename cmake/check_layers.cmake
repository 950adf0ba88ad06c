# Fails when a Qt-side file includes a header of a layer above its own.
# Layers, bottom to top, as folder prefixes under src/ (a "|" separates the
# prefixes of one layer). Run with -DSRC=<src dir> -DSTAMP=<file>.
set(LAYERS
  "plot/ui/|plot/controls/"
  "app/shell/"
  "i18n/ui/"
  "advice/ui/"
  "toys/ui/|toys/*/ui/"
  "app/ui/")

function(layer_of path out)
  set(i 0)
  foreach(layer IN LISTS LAYERS)
    string(REPLACE "|" ";" prefixes "${layer}")
    foreach(p IN LISTS prefixes)
      string(REPLACE "*" "[^/]+" rx "${p}")
      if(path MATCHES "^${rx}")
        set(${out} ${i} PARENT_SCOPE)
        return()
      endif()
    endforeach()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(errors "")
foreach(f IN LISTS files)
  layer_of("${f}" own)
  file(STRINGS ${SRC}/${f} includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" inc "${line}")
    layer_of("${inc}" target)
    if(own EQUAL -1 AND NOT target EQUAL -1)
      string(APPEND errors "  ${f} (core) includes ${inc} (Qt layer)\n")
    elseif(target GREATER own)
      string(APPEND errors "  ${f} includes ${inc}, a layer above its own\n")
    endif()
  endforeach()
endforeach()
if(errors)
  message(FATAL_ERROR "Includes against the layer direction:\n${errors}")
endif()
file(TOUCH ${STAMP})
