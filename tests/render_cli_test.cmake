# The headless renderer driven through its command line, as a teacher or a
# test would use it. Run with: cmake -DRENDER=<klarion-render> -DWORK=<scratch dir> -P render_cli_test.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT RENDER OR NOT WORK)
  message(FATAL_ERROR "RENDER and WORK must be given")
endif()
file(REMOVE_RECURSE "${WORK}")
# An empty program directory: no language file, every text English, nothing of the build touched.
set(EMPTY "${WORK}/empty")
file(MAKE_DIRECTORY "${EMPTY}")

set(failed 0)
macro(failure text)
  message(SEND_ERROR "${text}")
  math(EXPR failed "${failed} + 1")
endmacro()

# render(<prefix> ARGS...): runs the renderer; sets <prefix>_rc, <prefix>_out, <prefix>_err.
function(render prefix)
  execute_process(COMMAND "${RENDER}" ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${prefix}_rc "${rc}" PARENT_SCOPE)
  set(${prefix}_out "${out}" PARENT_SCOPE)
  set(${prefix}_err "${err}" PARENT_SCOPE)
endfunction()

# A successful run with --json: exit 0, nothing on stderr, JSON in <prefix>_out.
macro(render_json prefix)
  render(${prefix} ${ARGN})
  if(NOT ${prefix}_rc EQUAL 0 OR NOT "${${prefix}_err}" STREQUAL "")
    failure("${ARGN}: exit ${${prefix}_rc}, stderr '${${prefix}_err}'")
  endif()
endmacro()

# json_get(<var> <json> KEYS...): the value at the path, or NOTFOUND.
function(json_get var json)
  string(JSON value ERROR_VARIABLE error GET "${json}" ${ARGN})
  if(error)
    set(value NOTFOUND)
  endif()
  set(${var} "${value}" PARENT_SCOPE)
endfunction()

function(expect_value what json expected)
  json_get(v "${json}" ${ARGN})
  if(NOT "${v}" STREQUAL "${expected}")
    failure("${what}: '${ARGN}' is '${v}', expected '${expected}'")
  endif()
endfunction()

# expect_between(<what> <json> <low> <high> KEYS...): a number within [low, high]
# (if() compares numbers as doubles).
function(expect_between what json low high)
  json_get(v "${json}" ${ARGN})
  if("${v}" STREQUAL "NOTFOUND" OR v LESS low OR v GREATER high)
    failure("${what}: '${ARGN}' is ${v}, expected ${low} to ${high}")
  endif()
endfunction()

function(expect_text what json text)
  json_get(list "${json}" ${ARGN})
  string(JSON n ERROR_VARIABLE error LENGTH "${json}" ${ARGN})
  if(error)
    failure("${what}: '${ARGN}' missing")
    return()
  endif()
  math(EXPR last "${n} - 1")
  foreach(i RANGE ${last})
    string(JSON t GET "${list}" ${i})
    if(t STREQUAL "${text}")
      return()
    endif()
  endforeach()
  failure("${what}: '${text}' not among ${ARGN}: ${list}")
endfunction()

# Indexes of the pctGraphs segments drawn 10 pixels wide: the heads of the three traces.
function(head_segments var json)
  json_get(segments "${json}" surfaces pctGraphs segments)
  string(JSON n LENGTH "${segments}")
  set(heads "")
  math(EXPR last "${n} - 1")
  foreach(i RANGE ${last})
    string(JSON width GET "${segments}" ${i} 5)
    if(width EQUAL 10)
      list(APPEND heads ${i})
    endif()
  endforeach()
  set(${var} "${heads}" PARENT_SCOPE)
endfunction()

# The width and height stored in a PNG file's header, or nothing when it is no PNG.
function(png_size var file)
  set(${var} "" PARENT_SCOPE)
  if(NOT EXISTS "${file}")
    return()
  endif()
  file(READ "${file}" signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    return()
  endif()
  file(READ "${file}" w OFFSET 16 LIMIT 4 HEX)
  file(READ "${file}" h OFFSET 20 LIMIT 4 HEX)
  math(EXPR w "0x${w}")
  math(EXPR h "0x${h}")
  set(${var} "${w}x${h}" PARENT_SCOPE)
endfunction()

set(FPF frmFundamentalPowerFlow --dir "${EMPTY}")
set(FPF_LINE "frmFundamentalPowerFlow --dir '${EMPTY}'")  # the same, as one command line

# ---- Load values --------------------------------------------------------------
render_json(load ${FPF} --json)
expect_value("load" "${load_out}" frmFundamentalPowerFlow window)
expect_value("load" "${load_out}" "Fundamental Power Flow Klarion  2.1.0" caption)
expect_between("load" "${load_out}" 229.75 229.85 controls meterRMSVolts value)
expect_value("load" "${load_out}" "230" controls meterRMSVolts text)
expect_value("load" "${load_out}" "display" controls meterRMSVolts kind)
expect_value("load" "${load_out}" "Amps phase angle = 17 degrees." controls lblRelativeAngle text)
expect_value("load" "${load_out}" "The cosine of 17 =  0.96." controls lblCosine text)
expect_between("load" "${load_out}" 0.999999 1.000001 controls knobVolts value)
expect_between("load" "${load_out}" 0.799999 0.800001 controls knobCurrent value)
expect_between("load" "${load_out}" 0.299999 0.300001 controls "sldrPhase(1)" value)
expect_value("load" "${load_out}" "ON" controls cmdCopy visible)
expect_value("load" "${load_out}" "ON" controls cmdCopy enabled)
expect_text("load" "${load_out}" "Total Watts = 217W" surfaces pctGraphs texts)
expect_text("load" "${load_out}" "Positive Watts = 218W" surfaces pctGraphs texts)
expect_text("load" "${load_out}" "228 Volt-Amps" surfaces pctTriangle texts)
expect_text("load" "${load_out}" "67 VAR" surfaces pctTriangle texts)
string(JSON n ERROR_VARIABLE error LENGTH "${load_out}" messages)
if(NOT n EQUAL 0)
  failure("load: messages recorded: ${load_out}")
endif()
expect_value("load" "${load_out}" 0 language current)

# ---- Settings -----------------------------------------------------------------
render_json(zero ${FPF} --set knobCurrent=0 --json)
expect_text("knobCurrent=0" "${zero_out}" "A0.00" surfaces pctGraphs texts)
expect_text("knobCurrent=0" "${zero_out}" "Total Watts = 0W" surfaces pctGraphs texts)
expect_between("knobCurrent=0" "${zero_out}" -0.000001 0.000001 controls meterRMSAmps value)
expect_value("knobCurrent=0" "${zero_out}" "  0.00" controls meterRMSAmps text)

render_json(negative ${FPF} --set "sldrPhase(1)=-0.3" --set knobVolts=0.5 --json)
expect_value("negative angle" "${negative_out}" "Amps phase angle = -17 degrees." controls lblRelativeAngle text)
expect_value("half volts" "${negative_out}" "115" controls meterRMSVolts text)

# A knob asked beyond its range holds its limit.
render_json(clamp ${FPF} --set knobVolts=5 --json)
expect_between("knobVolts=5" "${clamp_out}" 1.199999 1.200001 controls knobVolts value)

# ---- Segments and ticks -------------------------------------------------------------
render_json(seg0 ${FPF} --json --segments)
render_json(seg3 ${FPF} --ticks 3 --json --segments)
json_get(lines "${seg0_out}" surfaces pctGraphs lines)
string(JSON count LENGTH "${seg0_out}" surfaces pctGraphs segments)
# Three centre lines, 255 segments for each of the three traces, 12 cursor connector lines.
math(EXPR expected "3 + 3 * 255 + 12")
if(NOT lines EQUAL expected OR NOT count EQUAL expected)
  failure("segments: lines ${lines}, segments ${count}, expected ${expected}")
endif()
string(JSON one LENGTH "${seg0_out}" surfaces pctGraphs segments 0)
if(NOT one EQUAL 6)
  failure("segments: a segment has ${one} fields, expected x1 y1 x2 y2 colour width")
endif()
# The trace segments of one sample share their x; the last ones end at the right edge.
json_get(b "${seg0_out}" surfaces pctGraphs segments 5 2)
expect_value("segments: the first segments of the three traces end together" "${seg0_out}" "${b}"
             surfaces pctGraphs segments 3 2)
json_get(right "${seg0_out}" surfaces pctGraphs segments 1 2)  # panel 1's centre line ends at the right edge
expect_value("segments: the last trace segment ends at the right edge" "${seg0_out}" "${right}"
             surfaces pctGraphs segments 767 2)
expect_value("segments are written only with --segments" "${load_out}" NOTFOUND surfaces pctGraphs segments)
# Three ticks move the bright head of every trace on by 9 samples (27 segments).
head_segments(heads0 "${seg0_out}")
head_segments(heads3 "${seg3_out}")
list(LENGTH heads0 n0)
list(LENGTH heads3 n3)
if(NOT n0 EQUAL 3 OR NOT n3 EQUAL 3)
  failure("ticks: head segments ${heads0} before, ${heads3} after three ticks")
else()
  list(GET heads0 0 h0)
  list(GET heads3 0 h3)
  math(EXPR moved "${h3} - ${h0}")
  if(NOT moved EQUAL 27)
    failure("ticks: the head moved by ${moved} segments, expected 27 (heads ${heads0} -> ${heads3})")
  endif()
endif()
json_get(seg0sample "${seg0_out}" surfaces pctGraphs segments 3 0)
expect_value("ticks: the samples stay put, only the sweep moves" "${seg3_out}" "${seg0sample}"
             surfaces pctGraphs segments 3 0)

# ---- Mouse ----------------------------------------------------------------------
# The tip of the volt-amps vector lies at about (2083, 1321) twips at load.
render_json(drag ${FPF} --mouse pctTriangle:down:2083:1321 --mouse pctTriangle:move:2250:900
            --mouse pctTriangle:up:2250:900 --json)
expect_between("triangle drag" "${drag_out}" 1.199999 1.200001 controls knobCurrent value)
expect_between("triangle drag" "${drag_out}" 1.0133 1.0153 controls knobVolts value)
expect_between("triangle drag" "${drag_out}" 0.6546 0.6566 controls "sldrPhase(1)" value)
expect_text("triangle drag" "${drag_out}" "346 Volt-Amps" surfaces pctTriangle texts)

render_json(miss ${FPF} --mouse pctTriangle:down:500:500 --mouse pctTriangle:move:2250:900
            --mouse pctTriangle:up:2250:900 --json)
expect_between("press away from the tip" "${miss_out}" 0.799999 0.800001 controls knobCurrent value)
expect_between("press away from the tip" "${miss_out}" 0.299999 0.300001 controls "sldrPhase(1)" value)

render_json(cursor ${FPF} --mouse pctGraphs:down:5338:3000 --mouse pctGraphs:move:-100:3000
            --mouse pctGraphs:up:-100:3000 --json)
json_get(texts "${cursor_out}" surfaces pctGraphs texts)
json_get(loadtexts "${load_out}" surfaces pctGraphs texts)
if(texts STREQUAL loadtexts)
  failure("cursor drag: the readouts did not move")
endif()

# ---- Copy -----------------------------------------------------------------------
render_json(copy ${FPF} --click cmdCopy --json)
string(JSON n LENGTH "${copy_out}" messages)
if(NOT n EQUAL 0)
  failure("--click cmdCopy recorded messages: ${copy_out}")
endif()

# ---- PNG ------------------------------------------------------------------------
foreach(case "window;796x563" "pctGraphs;581x525" "pctTriangle;193x193")
  list(GET case 0 what)
  list(GET case 1 size)
  set(png "${WORK}/${what}.png")
  if(what STREQUAL "window")
    render(png ${FPF} --png "${png}")
  else()
    render(png ${FPF} --png "${png}" --surface ${what})
  endif()
  png_size(got "${png}")
  if(NOT png_rc EQUAL 0 OR NOT png_out STREQUAL "" OR NOT got STREQUAL size)
    failure("--png ${what}: exit ${png_rc}, size '${got}', expected ${size}; stdout '${png_out}' stderr '${png_err}'")
  endif()
endforeach()

# ---- Errors: one line on stderr naming the fault, exit 2, nothing written ---------
set(LANGDIR "${WORK}/lang")
file(MAKE_DIRECTORY "${LANGDIR}")
string(CONCAT languages "Default = English\r\nEnglish\r\nDeutsch\r\n<end>\r\nDistributed by = \r\n"
       "InitialSplash = No\r\nInitialBegForSupport = No\r\n<New word or phrase> Copy\r\n"
       "<Deutsch> Kopieren\r\n<end>\r\n")
file(WRITE "${LANGDIR}/Languages.txt" "${languages}")
file(READ "${LANGDIR}/Languages.txt" before HEX)

set(error_cases
    "frmNoSuchWindow|frmNoSuchWindow --dir '${EMPTY}'"
    "nope|${FPF_LINE} --set nope=1"
    "abc|${FPF_LINE} --set knobVolts=abc"
    "Label1|${FPF_LINE} --set Label1=3"
    "--frobnicate|${FPF_LINE} --frobnicate"
    "pctNope|${FPF_LINE} --mouse pctNope:down:1:1"
    "wiggle|${FPF_LINE} --mouse pctTriangle:wiggle:1:1"
    "abc|${FPF_LINE} --mouse pctTriangle:down:1:abc"
    "pctNope|${FPF_LINE} --surface pctNope"
    "nope|${FPF_LINE} --click nope"
    "abc|${FPF_LINE} --ticks abc"
    "2.5|${FPF_LINE} --ticks 2.5"
    "nope|${FPF_LINE} --click cmdCopy --set knobVolts=0.5 --set nope=1"
    "nope|frmFundamentalPowerFlow --dir '${LANGDIR}' --choose-language 1 --set nope=1"
    "language 2|frmFundamentalPowerFlow --dir '${LANGDIR}' --choose-language 2"
    "language 13|frmFundamentalPowerFlow --dir '${LANGDIR}' --choose-language 0 --choose-language 13")
foreach(case IN LISTS error_cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 named)
  list(GET parts 1 command)
  separate_arguments(args UNIX_COMMAND "${command}")
  set(png "${WORK}/error.png")
  file(REMOVE "${png}")
  render(bad ${args} --png "${png}" --json)
  string(REGEX MATCHALL "\n" newlines "${bad_err}")
  list(LENGTH newlines lines)
  string(FIND "${bad_err}" "${named}" at)
  if(NOT bad_rc EQUAL 2 OR NOT bad_out STREQUAL "" OR NOT lines EQUAL 1 OR at EQUAL -1
     OR NOT bad_err MATCHES "\n$" OR EXISTS "${png}")
    failure("error case '${command}': exit ${bad_rc}, stderr '${bad_err}', stdout '${bad_out}'")
  endif()
endforeach()
# The failed language choices above rewrote nothing.
file(READ "${LANGDIR}/Languages.txt" after HEX)
file(GLOB left "${LANGDIR}/*")
list(LENGTH left files)
if(NOT after STREQUAL before OR NOT files EQUAL 1)
  failure("a failing run changed the program directory: ${left}")
endif()
file(GLOB left "${EMPTY}/*")
if(left)
  failure("a run wrote into the program directory: ${left}")
endif()

# --segments without --json, --surface without --png.
foreach(command "${FPF_LINE} --segments" "${FPF_LINE} --surface pctGraphs")
  separate_arguments(args UNIX_COMMAND "${command}")
  render(bad ${args})
  if(NOT bad_rc EQUAL 2 OR NOT bad_out STREQUAL "")
    failure("'${command}': exit ${bad_rc}, stdout '${bad_out}'")
  endif()
endforeach()

if(failed GREATER 0)
  message(FATAL_ERROR "${failed} renderer check(s) failed")
endif()
