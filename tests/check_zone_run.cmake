# Plays one zone the way a player goes through it: the game starts on its
# logo, the title's play button and the arrows lead to the zone's card, the
# card opens its level grid, the grid's first tile starts the zone's first
# level, and every level is played by its committed solution and left by the
# result screen's next button, which starts the next one. The input script
# is generated from the solutions, so it follows them as they change.
#
# The run starts from a save in which every zone before this one is complete
# (fresh for the first zone). Afterwards every level of the zone must be
# saved as won with all its stars, the next button of the last level must
# have opened the next zone and started its first level, and a second start
# of the game must take that zone's card straight to its grid and level.
#   -DGAME=program -DZONE=z -DSOLUTIONS=dir -DRESOURCES=dir -DSAVES=dir
#   [-DFIRST=n] [-DLAST=m]  play levels n to m of the zone only: a hand check
#                while the zone is incomplete (the save then counts the levels
#                before n as won too; before m the zone's end is not checked)
set(levelsPerZone 15)
set(zoneCount 4)
math(EXPR zoneFirst "${ZONE} * ${levelsPerZone} + 1")
math(EXPR zoneLast "${zoneFirst} + ${levelsPerZone} - 1")
if(NOT FIRST)
  set(FIRST ${zoneFirst})
endif()
if(NOT LAST)
  set(LAST ${zoneLast})
endif()
if(ZONE EQUAL 0)
  set(zoneStars 1)
else()
  set(zoneStars 2)
endif()

# Menu points (design points, y up) and waits, in milliseconds of game time.
set(playButton "568 170")
set(arrowRight "1077 352")
set(zoneCard "568 370")
set(nextButton "728 90")
set(menuOpens 5500)        # the logo hands over to the menu at 4.0 s
set(menuStep 1000)         # a page turn or a grid coming up
set(sceneStarts 500)       # a scene replaced in a fade starts this long after the tap
set(resultShows 16000)     # after a level's last input: settle, countdown, win, result

# "12.5" -> 12500; and back.
function(cf_to_ms text out)
  if(NOT text MATCHES "^([0-9]+)(\\.([0-9]*))?$")
    message(FATAL_ERROR "not a time: ${text}")
  endif()
  set(whole ${CMAKE_MATCH_1})
  string(SUBSTRING "${CMAKE_MATCH_3}000" 0 3 frac)
  math(EXPR ms "${whole} * 1000 + 1${frac} - 1000")
  set(${out} ${ms} PARENT_SCOPE)
endfunction()
function(cf_from_ms ms out)
  math(EXPR whole "${ms} / 1000")
  math(EXPR frac "${ms} % 1000 + 1000")
  string(SUBSTRING "${frac}" 1 3 frac)
  set(${out} "${whole}.${frac}" PARENT_SCOPE)
endfunction()
function(cf_tap scriptVar ms point note)
  cf_from_ms(${ms} at)
  set(${scriptVar} "${${scriptVar}}${at} tap ${point}    # ${note}\n" PARENT_SCOPE)
endfunction()

# The level tile of level index i (0-14 in the zone) in the five-by-three grid.
function(cf_tile i out)
  math(EXPR x "268 + 150 * (${i} % 5)")
  math(EXPR y "440 - 130 * (${i} / 5)")
  set(${out} "${x} ${y}" PARENT_SCOPE)
endfunction()

# From launch to the grid of zone z: play, then one arrow per zone before it.
function(cf_menu_to_grid scriptVar z nowVar)
  set(script "${${scriptVar}}")
  set(now ${menuOpens})
  cf_tap(script ${now} "${playButton}" "play: the first zone's card")
  if(z GREATER 0)
    foreach(k RANGE 1 ${z})
      math(EXPR now "${now} + ${menuStep}")
      cf_tap(script ${now} "${arrowRight}" "the next zone's card")
    endforeach()
  endif()
  math(EXPR now "${now} + ${menuStep}")
  cf_tap(script ${now} "${zoneCard}" "the zone's card: its level grid")
  math(EXPR now "${now} + ${menuStep}")
  set(${scriptVar} "${script}" PARENT_SCOPE)
  set(${nowVar} ${now} PARENT_SCOPE)
endfunction()

# A save in which levels 1 to n-1 are won with all their stars, level n is
# open, and the zones up to z are open; nothing for n = 1 (a fresh save).
function(cf_write_save dir n z)
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  if(n EQUAL 1)
    return()
  endif()
  set(head "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n")
  set(levels "${head}")
  foreach(level RANGE 1 60)
    if(level LESS n)
      if(level LESS_EQUAL ${levelsPerZone})
        set(stars 1)
      else()
        set(stars 2)
      endif()
      set(record "<false/><string>3</string><string>1</string><string>${stars}</string>")
    elseif(level EQUAL n)
      set(record "<false/><string>1</string><string>0</string><string>0</string>")
    else()
      set(record "<true/><string>0</string><string>0</string><string>0</string>")
    endif()
    string(APPEND levels "<key>Level${level}</key><array><string>${level}</string>${record}</array>\n")
  endforeach()
  file(WRITE ${dir}/levelData.plist "${levels}</dict>\n</plist>\n")
  set(zones "${head}")
  foreach(k RANGE 1 ${zoneCount})
    math(EXPR index "${k} - 1")
    if(index LESS_EQUAL ${z})
      string(APPEND zones "<key>${k}</key><false/>\n")
    else()
      string(APPEND zones "<key>${k}</key><true/>\n")
    endif()
  endforeach()
  file(WRITE ${dir}/GameData.plist "${zones}<key>Sound</key><true/>\n</dict>\n</plist>\n")
endfunction()

function(cf_run_game label script frames outVar)
  file(WRITE ${SAVES}/${label}.script "${script}")
  execute_process(
    COMMAND ${GAME} --headless --window 284x160 --frames ${frames} --script ${SAVES}/${label}.script
            --save-dir ${SAVES}/save --resources ${RESOURCES}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out
    RESULT_VARIABLE rc)
  file(WRITE ${SAVES}/${label}.log "${out}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "zone ${ZONE} (${label}): the game exited with ${rc}\n${out}")
  endif()
  set(${outVar} "${out}" PARENT_SCOPE)
endfunction()

# The run through the zone.
cf_write_save(${SAVES}/save ${FIRST} ${ZONE})
set(script "# Generated: zone ${ZONE} from level ${FIRST}, by the committed solutions.\n")
cf_menu_to_grid(script ${ZONE} now)
math(EXPR tile "${FIRST} - ${zoneFirst}")
cf_tile(${tile} tilePoint)
cf_tap(script ${now} "${tilePoint}" "level ${FIRST}'s tile")
math(EXPR start "${now} + ${sceneStarts}")
foreach(level RANGE ${FIRST} ${LAST})
  set(solution ${SOLUTIONS}/${level}.script)
  if(NOT EXISTS ${solution})
    message(FATAL_ERROR "zone ${ZONE}: level ${level} has no solution ${solution}")
  endif()
  string(APPEND script "# Level ${level}, from ${solution}\n")
  file(STRINGS ${solution} lines)
  set(last 0)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*([0-9.]+)[ \t]+(.*)$")
      continue()
    endif()
    set(event "${CMAKE_MATCH_2}")
    cf_to_ms(${CMAKE_MATCH_1} at)
    if(at GREATER last)
      set(last ${at})
    endif()
    math(EXPR at "${start} + ${at}")
    cf_from_ms(${at} text)
    string(APPEND script "${text} ${event}\n")
  endforeach()
  math(EXPR now "${start} + ${last} + ${resultShows}")
  cf_tap(script ${now} "${nextButton}" "the result screen's next button")
  math(EXPR start "${now} + ${sceneStarts}")
endforeach()
math(EXPR frames "(${start} + 3000) * 60 / 1000")
cf_run_game(zone "${script}" ${frames} out)

# Every level of the zone started and saved as won with all its stars.
file(READ ${SAVES}/save/levelData.plist levels)
set(ws "[ \t\r\n]*")
foreach(level RANGE ${FIRST} ${LAST})
  if(NOT out MATCHES "CURR LEVEL ID: ${level}\n")
    message(FATAL_ERROR "zone ${ZONE}: level ${level} never started (see ${SAVES}/zone.log)")
  endif()
  set(won "<key>Level${level}</key>${ws}<array>${ws}<string>${level}</string>${ws}<false/>${ws}")
  string(APPEND won "<string>3</string>${ws}<string>[0-9]+</string>${ws}<string>${zoneStars}</string>")
  if(NOT levels MATCHES "${won}")
    message(FATAL_ERROR "zone ${ZONE}: level ${level} is not saved as won with ${zoneStars} "
                        "star(s) (see ${SAVES}/zone.log and ${SAVES}/save/levelData.plist)")
  endif()
endforeach()

if(LAST LESS zoneLast)
  message(STATUS "zone ${ZONE}: levels ${FIRST}-${LAST} won with every star")
  return()
endif()
math(EXPR nextZone "${ZONE} + 1")
if(nextZone GREATER_EQUAL ${zoneCount})
  if(NOT out MATCHES "All Levels Are Cleared")
    message(FATAL_ERROR "zone ${ZONE}: the last level's next button did not end the game's levels")
  endif()
  message(STATUS "zone ${ZONE}: levels ${FIRST}-${zoneLast} won, every level cleared")
  return()
endif()

# The last level's next button opened the next zone and started its first level.
math(EXPR nextLevel "${zoneLast} + 1")
if(NOT out MATCHES "CURR LEVEL ID: ${nextLevel}\n")
  message(FATAL_ERROR "zone ${ZONE}: the last level's next button did not start level ${nextLevel}")
endif()
file(READ ${SAVES}/save/GameData.plist zones)
math(EXPR key "${nextZone} + 1")
if(NOT zones MATCHES "<key>${key}</key>${ws}<false/>")
  message(FATAL_ERROR "zone ${ZONE}: zone ${nextZone} is still locked in GameData.plist")
endif()

# And the next start of the game: that zone's card opens its grid at once and
# its first tile starts its first level.
set(script "# Generated: zone ${nextZone}'s card after zone ${ZONE}.\n")
cf_menu_to_grid(script ${nextZone} now)
cf_tile(0 tilePoint)
cf_tap(script ${now} "${tilePoint}" "level ${nextLevel}'s tile")
math(EXPR frames "(${now} + 2000) * 60 / 1000")
cf_run_game(next_zone "${script}" ${frames} out)
if(NOT out MATCHES "CURR LEVEL ID: ${nextLevel}\n")
  message(FATAL_ERROR "zone ${ZONE}: zone ${nextZone}'s card did not lead to level ${nextLevel} "
                      "(see ${SAVES}/next_zone.log)")
endif()
message(STATUS "zone ${ZONE}: levels ${FIRST}-${zoneLast} won with every star; "
               "zone ${nextZone} open")
