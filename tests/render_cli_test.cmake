# Placeholder: replaced by the renderer's command-line checks.
execute_process(COMMAND ${RENDER} frmFundamentalPowerFlow --json RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "klarion-render failed: ${rc}")
endif()
