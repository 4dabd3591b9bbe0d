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
include(${CMAKE_CURRENT_LIST_DIR}/menu_run.cmake)

math(EXPR zoneFirst "${ZONE} * ${levelsPerZone} + 1")
math(EXPR zoneLast "${zoneFirst} + ${levelsPerZone} - 1")
if(NOT FIRST)
  set(FIRST ${zoneFirst})
endif()
if(NOT LAST)
  set(LAST ${zoneLast})
endif()

# The run through the zone.
cf_write_save(${SAVES}/save ${FIRST} ${ZONE})
set(script "# Generated: zone ${ZONE} from level ${FIRST}, by the committed solutions.\n")
cf_menu_to_grid(script ${ZONE} now)
math(EXPR tile "${FIRST} - ${zoneFirst}")
cf_tile(${tile} tilePoint)
cf_tap(script ${now} "${tilePoint}" "level ${FIRST}'s tile")
math(EXPR start "${now} + ${sceneStarts}")
cf_play_solutions(script ${FIRST} ${LAST} start)
math(EXPR frames "(${start} + 3000) * 60 / 1000")
cf_run_game(zone "${script}" ${frames} out)

# Every level of the zone started and saved as won with all its stars.
cf_check_won("${out}" ${FIRST} ${LAST})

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
