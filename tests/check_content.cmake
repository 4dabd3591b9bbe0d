# Loads every built scene and asset document with `doctree --check`: a
# document fails on any line its load logs.
file(GLOB_RECURSE docs RELATIVE ${ROOT} ${ROOT}/Publish/*.lhplist ${ROOT}/Publish/*.lhasset.plist)
if(NOT docs)
  message(FATAL_ERROR "no documents under ${ROOT}/Publish")
endif()
set(failed 0)
foreach(doc ${docs})
  execute_process(COMMAND ${DOCTREE} --check --resources ${ROOT} ${doc}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "${doc} fails the content check:\n${out}${err}")
    set(failed 1)
  endif()
endforeach()
list(LENGTH docs n)
message(STATUS "${n} documents loaded")
