# Replays one committed level solution headless through the game and checks
# that it wins its level with every star the level offers, that the game
# printed exactly one result line, and that the win was saved (the next level
# unlocked in levelData.plist). A small frame keeps the replay quick.
# With -DEXPECT=failed it replays a play that misses the level's idea
# instead and checks that the one result line is the level's failure, by a
# fall or for want of a star: a play still holding shapes when the clock runs
# out (its drops refused) would prove nothing.
# With -DEXPECT=short the play may also win, but with a star short of the
# level's offer: a trap that costs one star of two.
# With -DNO_AUDIO_FRAMES=N it plays N headless frames, on past the outcome
# line into the result screen: run with a missing SDL_AUDIODRIVER, the level
# must still be won with sound off.
#   -DGAME=program -DLEVEL=N -DSCRIPT=file -DRESOURCES=dir -DSAVES=dir [-DEXPECT=failed|short]
#   [-DNO_AUDIO_FRAMES=N]
file(REMOVE_RECURSE ${SAVES})
file(MAKE_DIRECTORY ${SAVES})
set(mode --headless)
if(NO_AUDIO_FRAMES)
  set(mode --headless --frames ${NO_AUDIO_FRAMES})
endif()
include(${CMAKE_CURRENT_LIST_DIR}/replay_level.cmake)
cf_replay_level("level ${LEVEL}" 284x160 ${SAVES} results err ${mode})
if(NO_AUDIO_FRAMES AND NOT err MATCHES "Audio: [^\n]*sound is off")
  message(FATAL_ERROR "level ${LEVEL}: the run found an audio device after all\n${err}")
endif()
if(EXPECT STREQUAL "failed")
  if(NOT results MATCHES "^level ${LEVEL} failed: (boundary|no star)$")
    message(FATAL_ERROR "level ${LEVEL}: a play that misses the level's idea does not lose: ${results}")
  endif()
  message(STATUS "${results}")
  return()
endif()
if(EXPECT STREQUAL "short")
  if(results MATCHES "^level ${LEVEL} won: score [0-9]+, stars ([0-9]+) of ([0-9]+), time left [0-9]+ s$"
     AND CMAKE_MATCH_1 LESS CMAKE_MATCH_2)
    message(STATUS "${results}")
    return()
  endif()
  if(NOT results MATCHES "^level ${LEVEL} failed: (boundary|no star)$")
    message(FATAL_ERROR "level ${LEVEL}: a play that falls for a trap wins every star: ${results}")
  endif()
  message(STATUS "${results}")
  return()
endif()
if(NOT results MATCHES "^level ${LEVEL} won: score ([0-9]+), stars ([0-9]+) of ([0-9]+), time left ([0-9]+) s$")
  message(FATAL_ERROR "level ${LEVEL}: the solution does not win: ${results}")
endif()
if(NOT CMAKE_MATCH_2 EQUAL CMAKE_MATCH_3)
  message(FATAL_ERROR "level ${LEVEL}: the solution leaves stars behind: ${results}")
endif()
message(STATUS "${results}")
math(EXPR next "${LEVEL} + 1")
if(next LESS_EQUAL 60)
  file(READ ${SAVES}/levelData.plist saved)
  if(NOT saved MATCHES "<key>Level${next}</key>[ \t\r\n]*<array>[ \t\r\n]*<string>${next}</string>[ \t\r\n]*<false/>")
    message(FATAL_ERROR "level ${LEVEL}: the win did not unlock level ${next} in levelData.plist")
  endif()
endif()
