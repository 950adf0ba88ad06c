# Fails when a file under src/ includes a header of a layer above its own,
# or when a Qt-free core file includes a Qt-side header.
# Layers, bottom to top: plot and i18n < toys < advice < app; on the Qt side
# within them plot/ui + plot/controls < plot/shell < i18n/ui < toys.
# Run with -DSRC=<src dir> -DSTAMP=<file>.
# Prefix, rank and whether it is Qt-side; the first matching prefix wins.
set(LAYERS
  "plot/ui/;1;qt" "plot/controls/;1;qt" "plot/shell/;2;qt" "i18n/ui/;3;qt"
  "plot/;0;core" "i18n/;0;core"
  "toys/ui/;4;qt" "toys/[^/]+/ui/;4;qt" "toys/;4;core"
  "advice/ui/;5;qt" "advice/;5;core"
  "app/ui/;6;qt" "app/;6;core")

function(layer_of path rank_out qt_out)
  list(LENGTH LAYERS n)
  set(i 0)
  while(i LESS n)
    list(GET LAYERS ${i} prefix)
    math(EXPR j "${i} + 1")
    list(GET LAYERS ${j} rank)
    math(EXPR k "${i} + 2")
    list(GET LAYERS ${k} kind)
    if(path MATCHES "^${prefix}")
      set(${rank_out} ${rank} PARENT_SCOPE)
      set(${qt_out} ${kind} PARENT_SCOPE)
      return()
    endif()
    math(EXPR i "${i} + 3")
  endwhile()
  set(${rank_out} -1 PARENT_SCOPE)
  set(${qt_out} none PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(errors "")
foreach(f IN LISTS files)
  layer_of("${f}" own own_kind)
  file(STRINGS ${SRC}/${f} includes REGEX "^#include \"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" inc "${line}")
    layer_of("${inc}" target target_kind)
    if(target EQUAL -1)
      continue()
    endif()
    if(own_kind STREQUAL "core" AND target_kind STREQUAL "qt")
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
