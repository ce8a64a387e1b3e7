# Fails when the program loads a library its file commands do not use: the
# formula parser, OpenMP and the vector maths come with the formula module
# only, FFTW with the analysis module only.
# cmake -DTOOL=... -P CheckLoadsOnDemand.cmake
execute_process(COMMAND ldd ${TOOL} RESULT_VARIABLE _rc OUTPUT_VARIABLE _libs ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "ldd ${TOOL} failed: ${_err}")
endif()
if(_libs MATCHES "libmuparser|libgomp|libsleef|libfftw")
  message(FATAL_ERROR "${TOOL} loads what only formulas or the analysis use:\n${_libs}")
endif()
