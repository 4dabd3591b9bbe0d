# Writes the level catalogue from kept solver reports (tests/fixtures/catalogue:
# level 1 solved with a warning, level 2 unsolved, the others without a
# report) into a scratch folder, and checks what a designer reads there: a
# row per level source with its name and figures (score and time left of the
# committed solution's replay), the solver's and the house rules' warnings,
# unsolved levels said so, and the pictures.
#   -DPYTHON=python3 -DSOURCE=repo -DBUILD=build-dir -DREPORTS=dir -DWORK=scratch
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${PYTHON} ${SOURCE}/scripts/level-catalogue.py --build ${BUILD}
                        --solver-output ${REPORTS} --jobs 4 --out ${WORK}/levels.md
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the catalogue failed (${rc}):\n${out}${err}")
endif()
file(READ ${WORK}/levels.md md)
file(GLOB sources RELATIVE ${SOURCE}/content/documents ${SOURCE}/content/documents/*.scene)
foreach(source ${sources})
  string(REGEX REPLACE "\\.scene$" "" n ${source})
  if(n MATCHES "^[0-9]+$")
    if(NOT md MATCHES "\n\\| ${n} \\| [^|]+ \\| [^|]+ \\|")
      message(FATAL_ERROR "level ${n} has no row in the catalogue")
    endif()
    if(NOT EXISTS ${WORK}/levels/${n}.png)
      message(FATAL_ERROR "level ${n} has no screenshot")
    endif()
  endif()
endforeach()
foreach(want
    "\\| 1 \\| Morning Star \\| Bridge first \\| Two short planks[^|]*\\| 3: bar, box, dark star \\| 1 of 1 \\| 1 % \\| 3 pt \\| 71 tries \\| 22385 \\| 51 s \\| !\\[level 1\\]\\(levels/1.png\\) \\|"
    "the win leaves 52 s on the clock \\(more than 45\\); tolerance 3 pt: under 4 pt"
    "\\| 2 \\| Morning Star \\| Odd one out \\|[^\n]*\\| level 2 unsolved after 600 tries \\|"
    "no figures: no solver report"
    "levels/zone-1.png")
  if(NOT md MATCHES "${want}")
    message(FATAL_ERROR "the catalogue lacks ${want}:\n${md}")
  endif()
endforeach()
