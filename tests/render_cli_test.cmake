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

# expect_null(<what> <json> KEYS...): the value at the path is JSON null.
function(expect_null what json)
  string(JSON type ERROR_VARIABLE error TYPE "${json}" ${ARGN})
  if(error OR NOT type STREQUAL "NULL")
    failure("${what}: '${ARGN}' is not null")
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

# The command-line contract: names, options, errors and the shape of the output.
# The toy's own numbers are tested in its core tests; the few read here only
# show that the output comes from the running window.

# ---- Load: the shape of the JSON ------------------------------------------------
render_json(load ${FPF} --json --segments)
expect_value("load" "${load_out}" frmFundamentalPowerFlow window)
expect_value("load" "${load_out}" "Fundamental Power Flow Klarion  2.1.0" caption)
foreach(check "display;meterRMSVolts;kind" "knob;knobVolts;kind" "slider;sldrPhase(1);kind"
              "label;lblRelativeAngle;kind" "button;cmdCopy;kind" "frame;Frame1;kind" "surface;pctGraphs;kind"
              "230;meterRMSVolts;text" "Volts;Frame1;text" "ON;cmdCopy;visible" "ON;cmdCopy;enabled")
  list(GET check 0 expected)
  list(GET check 1 name)
  list(GET check 2 key)
  expect_value("load" "${load_out}" "${expected}" controls "${name}" ${key})
endforeach()
expect_between("load" "${load_out}" 229.75 229.85 controls meterRMSVolts value)
expect_between("load" "${load_out}" 0.999999 1.000001 controls knobVolts value)
expect_between("load" "${load_out}" 0.299999 0.300001 controls "sldrPhase(1)" value)
expect_text("load" "${load_out}" "Total Watts = 217W" surfaces pctGraphs texts)
expect_text("load" "${load_out}" "228 Volt-Amps" surfaces pctTriangle texts)
string(JSON n ERROR_VARIABLE error LENGTH "${load_out}" messages)
if(NOT n EQUAL 0)
  failure("load: messages recorded: ${load_out}")
endif()
foreach(key current default count fontName fontCharset)
  json_get(v "${load_out}" language ${key})
  if(v STREQUAL "NOTFOUND")
    failure("load: language ${key} missing")
  endif()
endforeach()
expect_value("load" "${load_out}" 0 language current)
# Every visible window, front to back: the one asked for, then the welcome and index windows of the start-up.
expect_value("windows" "${load_out}" frmFundamentalPowerFlow windows 0 name)
expect_value("windows" "${load_out}" "Fundamental Power Flow Klarion  2.1.0" windows 0 caption)
expect_value("windows" "${load_out}" frmThanks windows 1 name)
expect_value("windows" "${load_out}" frmIndex windows 2 name)
expect_value("windows" "${load_out}" NOTFOUND windows 3)
expect_null("clipboard" "${load_out}" clipboard)

# ---- Segments: one [x1, y1, x2, y2, colour, width] per line drawn --------------
json_get(lines "${load_out}" surfaces pctGraphs lines)
string(JSON count LENGTH "${load_out}" surfaces pctGraphs segments)
string(JSON one LENGTH "${load_out}" surfaces pctGraphs segments 0)
if(NOT lines GREATER 0 OR NOT count EQUAL lines OR NOT one EQUAL 6)
  failure("segments: ${count} segments of ${one} fields for ${lines} lines")
endif()

# ---- Settings, in the order given, through the toy's handlers -------------------
render_json(set ${FPF} --set "sldrPhase(1)=-0.3" --set knobVolts=0.5 --set knobVolts=0.6 --json)
expect_between("--set" "${set_out}" -0.300001 -0.299999 controls "sldrPhase(1)" value)
expect_between("--set" "${set_out}" 0.599999 0.600001 controls knobVolts value)
expect_value("--set" "${set_out}" "Amps phase angle = -17 degrees." controls lblRelativeAngle text)
expect_value("segments are written only with --segments" "${set_out}" NOTFOUND surfaces pctGraphs segments)

# ---- Ticks animate: the same lines, drawn elsewhere --------------------------------
render_json(ticks ${FPF} --ticks 3 --json --segments)
json_get(lines3 "${ticks_out}" surfaces pctGraphs lines)
json_get(segments0 "${load_out}" surfaces pctGraphs segments)
json_get(segments3 "${ticks_out}" surfaces pctGraphs segments)
if(NOT lines3 EQUAL lines OR segments3 STREQUAL segments0)
  failure("--ticks 3: ${lines3} lines (${lines} before), segments unchanged: ${segments3}")
endif()

# ---- Mouse on a surface -------------------------------------------------------------
# A drag from the tip of the volt-amps vector, at about (2083, 1321) twips at load.
render_json(drag ${FPF} --mouse pctTriangle:down:2083:1321 --mouse pctTriangle:move:2250:900
            --mouse pctTriangle:up:2250:900 --json)
expect_between("triangle drag" "${drag_out}" 1.199999 1.200001 controls knobCurrent value)

# ---- Clicks, the clipboard and the windows they show ---------------------------------
render_json(copy ${FPF} --click cmdCopy --json)
string(JSON n LENGTH "${copy_out}" messages)
if(NOT n EQUAL 0)
  failure("--click cmdCopy recorded messages: ${copy_out}")
endif()
expect_value("copy" "${copy_out}" 581 clipboard image 0)  # the picture of pctGraphs
expect_value("copy" "${copy_out}" 525 clipboard image 1)
expect_null("copy" "${copy_out}" clipboard text)
expect_value("copy" "${copy_out}" frmCopiedToClipboard windows 0 name)
expect_value("copy" "${copy_out}" frmFundamentalPowerFlow windows 1 name)

render_json(advice ${FPF} --click cmdAdvice --json)
expect_value("advice" "${advice_out}" frmAdviceEnglishFundamentalPower windows 0 name)
expect_value("advice" "${advice_out}" frmFundamentalPowerFlow windows 1 name)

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
