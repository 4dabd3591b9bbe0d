# Replays one committed level solution headless at several window sizes and
# checks that every size prints the same result line, score included. The
# scene keeps one design resolution whatever the window, so the physics, the
# water and the scoring must not see the window: a level that wins in one
# window and scores differently in another is a fault, not a tuning matter.
# The sizes are a tiny frame, the design size itself, a 4:3 window that
# letter-boxes the other way and a big one: the script's points rounded to
# each window's pixels once dropped shapes apart enough to change a score.
#   -DGAME=program -DLEVEL=N -DSCRIPT=file -DRESOURCES=dir -DSAVES=dir
include(${CMAKE_CURRENT_LIST_DIR}/replay_level.cmake)
set(reference "")
foreach(window 284x160 1136x640 800x600 1920x1080)
  file(REMOVE_RECURSE ${SAVES}/${window})
  file(MAKE_DIRECTORY ${SAVES}/${window})
  cf_replay_level("level ${LEVEL} at ${window}" ${window} ${SAVES}/${window} result err --headless)
  if(reference STREQUAL "")
    set(reference "${result}")
    set(referenceWindow ${window})
  elseif(NOT result STREQUAL reference)
    message(FATAL_ERROR "level ${LEVEL}: \"${reference}\" at ${referenceWindow} "
                        "but \"${result}\" at ${window}")
  endif()
endforeach()
message(STATUS "${reference} at every window size")
