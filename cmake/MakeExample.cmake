# Builds one example recipe with mrv-tool make, which must succeed without a warning, and reads
# the file back with mrv-tool info. cmake -DTOOL=... -DRECIPE=... -DOUT=... -P MakeExample.cmake
get_filename_component(_dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${_dir})
file(REMOVE ${OUT})
execute_process(COMMAND ${TOOL} make ${RECIPE} -o ${OUT}
  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0 OR NOT _err STREQUAL "")
  message(FATAL_ERROR "mrv-tool make ${RECIPE} failed (${_rc}):\n${_out}${_err}")
endif()
execute_process(COMMAND ${TOOL} info ${OUT} RESULT_VARIABLE _rc OUTPUT_VARIABLE _info ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0 OR NOT _info MATCHES "format.current = yes" OR NOT _info MATCHES "dialogs = read")
  message(FATAL_ERROR "mrv-tool info ${OUT} failed (${_rc}):\n${_info}${_err}")
endif()
string(REGEX MATCH "header.sampleCount = [0-9]+" _count "${_info}")
message(STATUS "${RECIPE}: ${_out}${_count}")
