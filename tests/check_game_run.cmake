# Plays the whole game the way a player goes through it, from a fresh save:
# the title's play button, the first zone's card and the first tile start
# level 1, and every level is played by its committed solution and left by
# the result screen's next button, which opens each zone in turn. After the
# last level the menu comes back with every star won on its title page.
#   -DGAME=program -DSOLUTIONS=dir -DRESOURCES=dir -DSAVES=dir
#   [-DLAST=m]  stop after level m: a hand check while levels are missing
#               (the end of the game is then not checked)
include(${CMAKE_CURRENT_LIST_DIR}/menu_run.cmake)

math(EXPR gameLast "${zoneCount} * ${levelsPerZone}")
if(NOT LAST)
  set(LAST ${gameLast})
endif()

cf_write_save(${SAVES}/save 1 0)
set(script "# Generated: the whole game from a fresh save, by the committed solutions.\n")
cf_menu_to_grid(script 0 now)
cf_tile(0 tilePoint)
cf_tap(script ${now} "${tilePoint}" "level 1's tile")
math(EXPR start "${now} + ${sceneStarts}")
cf_play_solutions(script 1 ${LAST} start)
math(EXPR frames "(${start} + ${menuOpens}) * 60 / 1000")
cf_run_game(game "${script}" ${frames} out)

cf_check_won("${out}" 1 ${LAST})
file(READ ${SAVES}/save/GameData.plist zones)
math(EXPR lastZone "(${LAST} - 1) / ${levelsPerZone}")
foreach(zone RANGE 0 ${lastZone})
  math(EXPR key "${zone} + 1")
  if(NOT zones MATCHES "<key>${key}</key>${ws}<false/>")
    message(FATAL_ERROR "zone ${zone} is still locked in GameData.plist after level ${LAST}")
  endif()
endforeach()
if(LAST LESS gameLast)
  message(STATUS "levels 1-${LAST} won with every star from a fresh save")
  return()
endif()

if(NOT out MATCHES "All Levels Are Cleared")
  message(FATAL_ERROR "the last level's next button did not end the game's levels "
                      "(see ${SAVES}/game.log)")
endif()
# The title page the game returns to counts every star.
string(REGEX MATCHALL "stars on the title page: [0-9]+ / [0-9]+" counts "${out}")
list(GET counts -1 final)
if(NOT final STREQUAL "stars on the title page: 105 / 105")
  message(FATAL_ERROR "after the last level the title page shows \"${final}\", not 105 / 105")
endif()
message(STATUS "all ${gameLast} levels won from a fresh save; the title page shows 105 / 105")
