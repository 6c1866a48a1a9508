# cmake -DEXE=<academy> -DARGS=<a^b> -DRC=<exit code> [-DOUT=<exact stdout>] [-DOUT_REGEX=<regex>]
#       [-DERR_REGEX=<regex>] [-DFRESH_SAVE=<file>] -P RunAcademy.cmake
# Runs the runner once and checks its exit code and output exactly. FRESH_SAVE is deleted first (a new game).
string(REPLACE "^" ";" ARGS "${ARGS}")
if(DEFINED FRESH_SAVE)
  file(REMOVE "${FRESH_SAVE}" "${FRESH_SAVE}-wal" "${FRESH_SAVE}-shm" "${FRESH_SAVE}.analytics.jsonl"
              "${FRESH_SAVE}.orders")
endif()
execute_process(COMMAND ${EXE} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL RC)
  message(FATAL_ERROR "exit code ${rc}, expected ${RC}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED OUT)
  string(REPLACE "|" "\n" expected "${OUT}")
  if(NOT out STREQUAL expected)
    message(FATAL_ERROR "stdout:\n${out}\nexpected:\n${expected}")
  endif()
endif()
if(DEFINED OUT_REGEX AND NOT out MATCHES "${OUT_REGEX}")
  message(FATAL_ERROR "stdout does not match '${OUT_REGEX}':\n${out}")
endif()
if(DEFINED ERR_REGEX AND NOT err MATCHES "${ERR_REGEX}")
  message(FATAL_ERROR "stderr does not match '${ERR_REGEX}':\n${err}")
endif()
