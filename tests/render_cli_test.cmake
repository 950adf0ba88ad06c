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

# ---- Settings files: written after every action, opened where given --------------
# The load above the single-phase range needs the three-phase supply first.
set(SAG frmVoltageSagEffects --dir "${EMPTY}")
render_json(saved ${SAG} --click optThreePhase --click optPhaseToPhaseSag --set sldrLoad=3000 --set sldrDepth=0.55
            --save-settings "${WORK}/sag.klarion" --json)
file(READ "${WORK}/sag.klarion" sag_text)
foreach(line "klarion-settings = 1\nwindow = frmVoltageSagEffects\n" "\noptThreePhase = 1\n" "\nsldrLoad = 3000\n"
             "\noptPhaseToPhaseSag = 1\n" "\nsldrDepth = 0.55\n" "\npctVectors.magnitudeB = 0.55\n" "\nend\n")
  string(FIND "${sag_text}" "${line}" at)
  if(at EQUAL -1)
    failure("--save-settings: no '${line}' in\n${sag_text}")
  endif()
endforeach()
render_json(opened ${SAG} --settings "${WORK}/sag.klarion" --save-settings "${WORK}/sag-again.klarion" --json)
file(READ "${WORK}/sag-again.klarion" again_text)
if(NOT again_text STREQUAL sag_text)
  failure("--settings then --save-settings wrote another file:\n${again_text}")
endif()
foreach(path "controls;sldrLoad" "controls;optThreePhase" "controls;optPhaseToPhaseSag" "controls;chkVoltageSag"
             "surfaces;pctVectors" "surfaces;pctGraphs;texts")
  json_get(want "${saved_out}" ${path})
  json_get(got "${opened_out}" ${path})
  if(NOT got STREQUAL want OR want STREQUAL "NOTFOUND")
    failure("--settings: ${path} is '${got}', saved '${want}'")
  endif()
endforeach()
# Later actions go on from the file's settings.
render_json(over ${SAG} --settings "${WORK}/sag.klarion" --set sldrDepth=0.8 --json)
expect_between("--set after --settings" "${over_out}" 0.79999 0.80001 controls sldrDepth value)
expect_value("--set after --settings" "${over_out}" ON controls optThreePhase checked)

# ---- Keys and wheel, as a user's, in the order given ----------------------------
# The volts knob (0 ... 1.2, at 1.0): an arrow 0.02, Shift a tenth of that, a page 0.1.
render_json(keys ${FPF} --key knobVolts:Up --key knobVolts:Shift+Down --wheel knobVolts:-2
            --key knobVolts:PgDown --json)
expect_between("--key/--wheel" "${keys_out}" 0.87799 0.87801 controls knobVolts value)
json_get(volts_at_load "${load_out}" controls meterRMSVolts value)
json_get(volts_after "${keys_out}" controls meterRMSVolts value)
if(volts_after STREQUAL volts_at_load)
  failure("--key: the volts display did not follow the knob (${volts_after})")
endif()
render_json(home ${FPF} --set knobVolts=0.5 --key knobVolts:Home --json)
expect_value("--key Home" "${home_out}" 0 controls knobVolts value)
expect_value("--key Home" "${home_out}" 0 controls meterRMSVolts value)
# A harmonic-order notch is one order: 3 becomes 5, the knob mid-step.
render_json(notch frmHarmonicPowerFlow --dir "${EMPTY}" --wheel knobHarmonic:1 --json)
expect_value("--wheel on a stepped knob" "${notch_out}" 2.5 controls knobHarmonic value)
expect_value("--wheel on a stepped knob" "${notch_out}" 5 controls meterHarmonic value)
# Tab moves the focus on; Space presses a button.
render_json(tab ${FPF} --key knobVolts:Tab --json)
json_get(focus "${tab_out}" focus)
if(focus STREQUAL "knobVolts" OR focus STREQUAL "" OR focus STREQUAL "NOTFOUND")
  failure("--key Tab: the focus is on '${focus}'")
endif()
render_json(space ${FPF} --key cmdCopy:Space --json)
string(JSON space_image ERROR_VARIABLE space_error TYPE "${space_out}" clipboard image)
if(NOT space_image STREQUAL "ARRAY")
  failure("--key Space on Copy: no picture on the clipboard")
endif()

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

# ---- Layout: where the controls are, at a zoom ------------------------------------
# Sizes and boxes are device-independent pixels at the zoom; text boxes of surfaces are twips.
expect_value("load" "${load_out}" 100 zoom)
json_get(w100 "${load_out}" size 0)
json_get(h100 "${load_out}" size 1)
if(NOT w100 GREATER 400 OR NOT h100 GREATER 300)
  failure("size: ${w100} x ${h100}")
endif()
# Boxes of the load at 100 %: a rect within the window, a caption box, the parent frame.
foreach(name knobVolts "sldrPhase(1)" Label1 cmdCopy Frame1 pctGraphs)
  foreach(i 0 1 2 3)
    json_get(v${i} "${load_out}" controls "${name}" rect ${i})
  endforeach()
  math(EXPR right "${v0} + ${v2}")
  math(EXPR bottom "${v1} + ${v3}")
  if(v0 LESS 0 OR v1 LESS 0 OR NOT v2 GREATER 0 OR NOT v3 GREATER 0 OR right GREATER w100 OR bottom GREATER h100)
    failure("rect of ${name}: ${v0} ${v1} ${v2} ${v3} in ${w100} x ${h100}")
  endif()
  expect_value("clipped is a flag" "${load_out}" OFF controls "${name}" clipped)
endforeach()
expect_value("parent" "${load_out}" Frame1 controls knobVolts parent)
expect_value("parent" "${load_out}" Frame1 controls Label1 parent)
expect_value("parent" "${load_out}" "" controls Frame1 parent)
expect_value("limits" "${load_out}" 0 controls knobVolts min)
expect_between("limits" "${load_out}" 1.1999 1.2001 controls knobVolts max)
expect_between("limits" "${load_out}" -3.1416 -3.1415 controls "sldrPhase(1)" min)
expect_value("no limits on a label" "${load_out}" NOTFOUND controls Label1 min)
expect_value("no caption box on a knob" "${load_out}" NOTFOUND controls knobVolts text_rect)
# The caption "Copy" is centred on its button.
json_get(bx "${load_out}" controls cmdCopy rect 0)
json_get(bw "${load_out}" controls cmdCopy rect 2)
json_get(tx "${load_out}" controls cmdCopy text_rect 0)
json_get(tw "${load_out}" controls cmdCopy text_rect 2)
math(EXPR off "(2 * ${tx} + ${tw}) - (2 * ${bx} + ${bw})")
if(off GREATER 2 OR off LESS -2 OR NOT tw GREATER 10 OR NOT tw LESS bw)
  failure("text_rect of cmdCopy: x ${tx} w ${tw} on a button at x ${bx} w ${bw}")
endif()
# One text box per text, each with a size, for every surface.
foreach(surface pctGraphs pctTriangle)
  string(JSON texts LENGTH "${load_out}" surfaces ${surface} texts)
  string(JSON boxes ERROR_VARIABLE error LENGTH "${load_out}" surfaces ${surface} text_boxes)
  if(error OR NOT texts GREATER 0 OR NOT boxes EQUAL texts)
    failure("${surface}: ${boxes} text boxes for ${texts} texts")
    continue()
  endif()
  math(EXPR last "${texts} - 1")
  foreach(i RANGE ${last})
    json_get(w "${load_out}" surfaces ${surface} text_boxes ${i} 2)
    json_get(h "${load_out}" surfaces ${surface} text_boxes ${i} 3)
    if(NOT w GREATER 0 OR h LESS 100 OR h GREATER 600)
      failure("${surface} text box ${i}: ${w} x ${h} twips")
    endif()
  endforeach()
endforeach()

# expect_scaled(<what> <at 100 %> <at the zoom> <percent> KEYS...): the number at
# the path scaled by the zoom, within 2 px.
function(expect_scaled what json100 json percent)
  json_get(a "${json100}" ${ARGN})
  json_get(b "${json}" ${ARGN})
  math(EXPR off "100 * ${b} - ${percent} * ${a}")
  if("${a}" STREQUAL "NOTFOUND" OR "${b}" STREQUAL "NOTFOUND" OR off GREATER 200 OR off LESS -200)
    failure("${what}: '${ARGN}' is ${b} at ${percent} %, ${a} at 100 %")
  endif()
endfunction()

# The zoom at start, and a change of zoom after other actions (the window open).
render_json(zoom150 ${FPF} --zoom 150 --json)
render_json(zoomLater ${FPF} --zoom 200 --set knobVolts=0.5 --zoom 150 --json)
foreach(run zoom150 zoomLater)
  expect_value("${run}" "${${run}_out}" 150 zoom)
  foreach(keys "size;0" "size;1" "controls;knobVolts;rect;0" "controls;knobVolts;rect;2"
               "controls;Label1;rect;1" "controls;Label1;rect;3" "controls;cmdCopy;text_rect;2"
               "controls;pctGraphs;rect;2")
    expect_scaled("${run}" "${load_out}" "${${run}_out}" 150 ${keys})
  endforeach()
endforeach()
expect_between("--zoom after --set" "${zoomLater_out}" 0.499999 0.500001 controls knobVolts value)
# Text boxes stay in twips: the same text about as wide at any zoom.
foreach(i 0 8)
  json_get(a "${load_out}" surfaces pctGraphs text_boxes ${i} 2)
  json_get(b "${zoom150_out}" surfaces pctGraphs text_boxes ${i} 2)
  string(REGEX REPLACE "\\..*" "" a "${a}")
  string(REGEX REPLACE "\\..*" "" b "${b}")
  math(EXPR off "20 * (${b} - ${a})")
  if(off GREATER a OR off LESS -${a})
    failure("text box ${i} of pctGraphs: ${b} twips wide at 150 %, ${a} at 100 %")
  endif()
endforeach()
# The picture is the window at the zoom.
set(png "${WORK}/zoomed.png")
render(png ${FPF} --zoom 200 --png "${png}")
png_size(got "${png}")
string(REPLACE "x" ";" got "${got}")
list(LENGTH got n)
if(n EQUAL 2)
  list(GET got 0 pw)
  list(GET got 1 ph)
  math(EXPR dw "${pw} - 2 * ${w100}")
  math(EXPR dh "${ph} - 2 * ${h100}")
endif()
if(NOT n EQUAL 2 OR dw GREATER 2 OR dw LESS -2 OR dh GREATER 2 OR dh LESS -2)
  failure("--zoom 200 --png: '${got}' for a window of ${w100} x ${h100} at 100 %")
endif()

# ---- Errors: one line on stderr naming the fault, exit 2, nothing written ---------
set(LANGDIR "${WORK}/lang")
file(MAKE_DIRECTORY "${LANGDIR}")
string(CONCAT languages "Default = English\r\nEnglish\r\nDeutsch\r\n<end>\r\nDistributed by = \r\n"
       "InitialSplash = No\r\nInitialBegForSupport = No\r\n<New word or phrase> Copy\r\n"
       "<Deutsch> Kopieren\r\n<end>\r\n")
file(WRITE "${LANGDIR}/Languages.txt" "${languages}")
file(READ "${LANGDIR}/Languages.txt" before HEX)

file(WRITE "${WORK}/bad-value.klarion" "klarion-settings = 1\nwindow = frmFundamentalPowerFlow\nknobVolts = 0.5\nknobCurrent = 9\nend\n")
file(WRITE "${WORK}/newer.klarion" "klarion-settings = 2\nwindow = frmFundamentalPowerFlow\nend\n")
file(WRITE "${WORK}/cut.klarion" "klarion-settings = 1\nwindow = frmFundamentalPowerFlow\nknobVolts = 0.")
set(error_cases
    "missing.klarion|${FPF_LINE} --settings '${WORK}/missing.klarion'"
    "line 4: Outside the limits: knobCurrent = 9 (0 .. 1.2)|${FPF_LINE} --settings '${WORK}/bad-value.klarion'"
    "line 1: The file was written by a newer version|${FPF_LINE} --settings '${WORK}/newer.klarion'"
    "line 3: The end line is missing|${FPF_LINE} --settings '${WORK}/cut.klarion'"
    "another toy: frmVoltageSagEffects|${FPF_LINE} --click cmdCopy --settings '${WORK}/sag.klarion'"
    "--settings needs a toy window|frmAbout --dir '${EMPTY}' --settings '${WORK}/sag.klarion'"
    "--save-settings needs a toy window|frmAbout --dir '${EMPTY}' --save-settings '${WORK}/error.png'"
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
    "Escape|${FPF_LINE} --key knobVolts:Escape"
    "nope|${FPF_LINE} --key nope:Up"
    "knobVolts|${FPF_LINE} --key knobVolts"
    "1.5|${FPF_LINE} --wheel knobVolts:1.5"
    "nope|${FPF_LINE} --wheel nope:1"
    "abc|${FPF_LINE} --ticks abc"
    "2.5|${FPF_LINE} --ticks 2.5"
    "99|${FPF_LINE} --zoom 99"
    "201|${FPF_LINE} --zoom 201"
    "abc|${FPF_LINE} --set knobVolts=0.5 --zoom abc"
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
