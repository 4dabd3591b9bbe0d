# One headless replay of ${SCRIPT} on level ${LEVEL}, shared by the replay
# checks: fails on a non-zero exit or unless the game printed exactly one
# result line, which lands in ${resultVar}; the game's error output lands in
# ${errVar}. The arguments after errVar pick the mode (--headless or --frames N).
function(cf_replay_level label window saves resultVar errVar)
  execute_process(
    COMMAND ${GAME} ${ARGN} --window ${window} --level ${LEVEL} --script ${SCRIPT}
            --save-dir ${saves} --resources ${RESOURCES}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${label}: the game exited with ${rc}\n${err}")
  endif()
  string(REGEX MATCHALL "level [0-9]+ (won|failed)[^\n]*" results "${out}")
  list(LENGTH results count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${label}: expected one result line, got ${count}:\n${out}")
  endif()
  set(${resultVar} "${results}" PARENT_SCOPE)
  set(${errVar} "${err}" PARENT_SCOPE)
endfunction()
