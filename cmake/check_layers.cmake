# Fails when a file under src/ includes a header of a layer above its own,
# or when a Qt-free core file includes a Qt-side header.
# Layers, bottom to top. Qt-free: base < i18n < plot < toys. Qt: render (the
# only room that knows pixels) < widgets < shell < toys/ui and each toy's
# ui/ < advice/ui < app/ui. A toy's model and scene rank with the toys
# but, being core, may include no Qt-side header.
# Run with -DSRC=<src dir> -DSTAMP=<file>.
# Prefix, rank and whether it is Qt-side; the first matching prefix wins.
set(LAYERS
  "base/;0;core" "i18n/;1;core" "plot/;2;core"
  "render/;3;qt" "widgets/;4;qt" "shell/;5;qt"
  "toys/ui/;7;qt" "toys/[^/]+/ui/;7;qt" "toys/;7;core"
  "advice/ui/;8;qt" "advice/;8;core"
  "app/ui/;9;qt" "app/;9;core")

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
