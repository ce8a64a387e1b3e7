# The Python module mrv (python/*.cpp), from the engine alone: no Qt, so `import mrv` works
# without a display. Its pytest tests (tests/python/) and examples (examples/python/) run
# through CTest.

# Debian's interpreter, which Debian's numpy and pytest belong to, unless one is named.
if(NOT DEFINED Python_EXECUTABLE AND EXISTS /usr/bin/python3)
  set(Python_EXECUTABLE /usr/bin/python3)
endif()
set(PYBIND11_FINDPYTHON ON)
find_package(Python COMPONENTS Interpreter Development.Module)
find_package(pybind11 CONFIG QUIET)
if(NOT pybind11_FOUND OR NOT Python_FOUND)
  message(FATAL_ERROR
    "The Python module mrv needs pybind11 and the Python headers: install Debian's "
    "pybind11-dev, python3-pybind11, python3-dev, python3-numpy and python3-pytest "
    "(scripts/deps.sh does), or configure with -DMRV_BUILD_PYTHON=OFF.")
endif()

# The engine libraries are not built for link-time optimisation; neither is the module.
set(CMAKE_INTERPROCEDURAL_OPTIMIZATION OFF)
mrv_glob(_python_src ${PROJECT_SOURCE_DIR}/python/*.cpp)
pybind11_add_module(mrv_python MODULE ${_python_src})
set_target_properties(mrv_python PROPERTIES
  OUTPUT_NAME mrv
  LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/python)
target_link_libraries(mrv_python PRIVATE mrv_recipe mrv_device mrv_output)
# The stub beside the module, where editors look for it.
add_custom_command(TARGET mrv_python POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/python/mrv.pyi
          ${PROJECT_BINARY_DIR}/python/mrv.pyi)

# Where Debian's python3 looks: dist-packages under /usr, or the versioned folder under
# /usr/local (or another prefix).
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(MRV_PYTHON_INSTALL_DIR lib/python3/dist-packages)
else()
  set(MRV_PYTHON_INSTALL_DIR
      lib/python${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}/dist-packages)
endif()
install(TARGETS mrv_python LIBRARY DESTINATION ${MRV_PYTHON_INSTALL_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/python/mrv.pyi DESTINATION ${MRV_PYTHON_INSTALL_DIR})

# pytest, with the module from the build tree and the simulated unit.
set(_python_env
  PYTHONPATH=${PROJECT_BINARY_DIR}/python
  MRV_SIM_LIBRARY=$<TARGET_FILE:morav72sim>
  MRV_TOOL=$<TARGET_FILE:mrv-tool>
  MRV_SOURCE_DIR=${PROJECT_SOURCE_DIR}
  PYTHONDONTWRITEBYTECODE=1)
if(MRV_SANITIZE)
  # Debian's python3 is not instrumented, so the runtimes the module was built against are
  # preloaded into it; leaks are not checked, as the interpreter keeps its objects until exit.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE _asan OUTPUT_STRIP_TRAILING_WHITESPACE)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libubsan.so
                  OUTPUT_VARIABLE _ubsan OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(APPEND _python_env "LD_PRELOAD=${_asan}:${_ubsan}" "ASAN_OPTIONS=detect_leaks=0")
endif()
add_test(NAME python.pytest
  COMMAND ${Python_EXECUTABLE} -m pytest -q -p no:cacheprovider ${PROJECT_SOURCE_DIR}/tests/python
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
set_tests_properties(python.pytest PROPERTIES ENVIRONMENT "${_python_env}" TIMEOUT 300)
# The examples run against a copy of the demo unit, whose state file then stays in the build.
configure_file(${PROJECT_SOURCE_DIR}/device/sim/demo.conf ${PROJECT_BINARY_DIR}/python-examples/demo.conf COPYONLY)
mrv_glob(_python_examples ${PROJECT_SOURCE_DIR}/examples/python/*.py)
foreach(_example ${_python_examples})
  get_filename_component(_name ${_example} NAME_WE)
  add_test(NAME examples.python.${_name}
    COMMAND ${Python_EXECUTABLE} ${_example} --library $<TARGET_FILE:morav72sim>
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
  set_tests_properties(examples.python.${_name} PROPERTIES TIMEOUT 120 ENVIRONMENT
    "${_python_env};MORAV72_SIM_CONFIG=${PROJECT_BINARY_DIR}/python-examples/demo.conf")
endforeach()

# The C++ side of bench/python/python_bench.py, timed in the same process.
if(MRV_BUILD_BENCH)
  pybind11_add_module(mrv_bench_peer MODULE ${PROJECT_SOURCE_DIR}/bench/python/BenchPeer.cpp)
  set_target_properties(mrv_bench_peer PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/python-bench)
  target_link_libraries(mrv_bench_peer PRIVATE mrv_recipe mrv_device)
endif()
