# Runs `doctree --check` on a document that must be refused: a non-zero exit
# and a line matching EXPECT (the file, the node and what is wrong).
#   -DDOCTREE=program -DEXPECT=regex -DARGS=doctree-arguments (split at |)
string(REPLACE "|" ";" ARGS "${ARGS}")
execute_process(COMMAND ${DOCTREE} --check ${ARGS}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "doctree --check passed a faulty document:\n${out}${err}")
endif()
if(NOT out MATCHES "${EXPECT}")
  message(FATAL_ERROR "doctree --check did not say what is wrong (wanted ${EXPECT}):\n${out}${err}")
endif()
message(STATUS "${out}")
