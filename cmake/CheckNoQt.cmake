# Fails when the program loads any Qt library. cmake -DTOOL=... -P CheckNoQt.cmake
execute_process(COMMAND ldd ${TOOL} RESULT_VARIABLE _rc OUTPUT_VARIABLE _libs ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "ldd ${TOOL} failed: ${_err}")
endif()
if(_libs MATCHES "libQt")
  message(FATAL_ERROR "${TOOL} loads Qt:\n${_libs}")
endif()
