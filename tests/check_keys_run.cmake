# Plays the game by keys alone: from a fresh start through the title, the
# first zone's card and its level grid into level 1 (paused and continued
# from the pause overlay), won there with every star, then the result
# screen's menu button back to the title, where Escape ends the game. The
# script may hold key lines only: a pointer line would prove nothing.
#   -DGAME=program -DSCRIPT=file -DRESOURCES=dir -DSAVES=dir
file(STRINGS ${SCRIPT} lines)
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  if(NOT line MATCHES "^[ \t]*[0-9.]+[ \t]+key[ \t]+(down|up)[ \t]")
    message(FATAL_ERROR "${SCRIPT}: not a key line: ${line}")
  endif()
endforeach()

file(REMOVE_RECURSE ${SAVES})
file(MAKE_DIRECTORY ${SAVES})
# Far more frames than the script needs: the game must end by its Escape,
# which the game reports as ending before the screenshot asked for at 45 s
# (status 1, its only complaint).
execute_process(
  COMMAND ${GAME} --headless --frames 6000 --script ${SCRIPT} --save-dir ${SAVES}
          --resources ${RESOURCES} --screenshot 45:${SAVES}/still-running.png
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out
  RESULT_VARIABLE rc)
file(WRITE ${SAVES}/run.log "${out}")
if(EXISTS ${SAVES}/still-running.png OR NOT out MATCHES "the run ended at 40\\.[0-9]+ s, before the screenshot")
  message(FATAL_ERROR "Escape on the title did not end the game (status ${rc}, see ${SAVES}/run.log)")
endif()

# The scenes in the order a player meets them.
set(rest "${out}")
foreach(step "MainMenu.lhplist: DID INIT OK" "CURR LEVEL ID: 1\n" "Publish/1.lhplist: DID INIT OK"
             "ResultScreen.lhplist: DID INIT OK" "MainMenu.lhplist: DID INIT OK")
  string(FIND "${rest}" "${step}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the run never reached \"${step}\" in order (see ${SAVES}/run.log)")
  endif()
  string(LENGTH "${step}" n)
  math(EXPR at "${at} + ${n}")
  string(SUBSTRING "${rest}" ${at} -1 rest)
endforeach()

# Level 1 won with its star, level 2 open.
file(READ ${SAVES}/levelData.plist levels)
set(ws "[ \t\r\n]*")
if(NOT levels MATCHES "<key>Level1</key>${ws}<array>${ws}<string>1</string>${ws}<false/>${ws}<string>3</string>${ws}<string>[0-9]+</string>${ws}<string>1</string>")
  message(FATAL_ERROR "level 1 is not saved as won with its star\n${levels}")
endif()
if(NOT levels MATCHES "<key>Level2</key>${ws}<array>${ws}<string>2</string>${ws}<false/>")
  message(FATAL_ERROR "level 2 was not unlocked\n${levels}")
endif()
