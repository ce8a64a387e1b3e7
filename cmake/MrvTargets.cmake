# Targets are made from the files found in each folder, so adding a source
# file needs no edit here. CONFIGURE_DEPENDS re-globs on every build.

function(mrv_glob out)
  file(GLOB _files CONFIGURE_DEPENDS ${ARGN})
  list(SORT _files)
  set(${out} ${_files} PARENT_SCOPE)
endfunction()

# True when the fuzz targets become libFuzzer programs (MRV_LIBFUZZER with clang).
function(mrv_libfuzzer_build out)
  if(MRV_LIBFUZZER AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# mrv_engine_module(name DEPENDS libs...): library mrv_<name> from <name>/*.cpp.
# In a libFuzzer build the engine itself carries the coverage and sanitizer
# instrumentation, so that the fuzzer is guided by the readers' own branches.
function(mrv_engine_module name)
  cmake_parse_arguments(M "" "" "DEPENDS" ${ARGN})
  mrv_glob(_src ${PROJECT_SOURCE_DIR}/${name}/*.cpp)
  if(_src)
    add_library(mrv_${name} STATIC ${_src})
    mrv_libfuzzer_build(_fuzz)
    if(_fuzz)
      target_compile_options(mrv_${name} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                             -fno-sanitize-recover=undefined)
      # Whatever links the instrumented engine needs the sanitizer runtimes.
      target_link_options(mrv_${name} INTERFACE -fsanitize=address,undefined)
    endif()
    target_include_directories(mrv_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(mrv_${name} PUBLIC ${M_DEPENDS})
  else()
    add_library(mrv_${name} INTERFACE)
    target_include_directories(mrv_${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(mrv_${name} INTERFACE ${M_DEPENDS})
  endif()
endfunction()

function(mrv_sim_library)
  mrv_glob(_src ${PROJECT_SOURCE_DIR}/device/sim/*.cpp)
  if(_src)
    add_library(morav72sim SHARED ${_src})
    target_include_directories(morav72sim PRIVATE ${PROJECT_SOURCE_DIR})
    set_target_properties(morav72sim PROPERTIES CXX_VISIBILITY_PRESET hidden)
    # The same simulator without FT_EE_UAWrite, to show that an incomplete
    # converter library is refused.
    add_library(morav72sim_incomplete SHARED ${_src})
    target_include_directories(morav72sim_incomplete PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(morav72sim_incomplete PRIVATE MORAV72SIM_WITHOUT_UAWRITE=1)
    set_target_properties(morav72sim_incomplete PROPERTIES CXX_VISIBILITY_PRESET hidden)
  endif()
endfunction()

# A locale whose decimal separator is a comma, made in the build tree from
# the system's locale sources: installing one system-wide needs root, and
# without one the tests that numbers ignore the process locale cannot run.
function(mrv_test_locale)
  find_program(MRV_LOCALEDEF localedef)
  if(NOT MRV_LOCALEDEF OR NOT EXISTS /usr/share/i18n/locales/de_DE)
    message(STATUS "No locale sources (Debian package locales): the comma-decimal locale test will be skipped")
    return()
  endif()
  set(_dir ${PROJECT_BINARY_DIR}/locale)
  add_custom_command(OUTPUT ${_dir}/de_DE.UTF-8/LC_NUMERIC
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_dir}
    COMMAND ${MRV_LOCALEDEF} -i de_DE -f UTF-8 ${_dir}/de_DE.UTF-8
    VERBATIM)
  add_custom_target(mrv_test_locale ALL DEPENDS ${_dir}/de_DE.UTF-8/LC_NUMERIC)
endfunction()

# Definitions every test program may use: where the simulator and the test
# data are, and where pictures of windows go for a person to look at.
function(mrv_test_definitions target)
  target_compile_definitions(${target} PRIVATE
    MRV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    MRV_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    MRV_SNAPSHOT_DIR="${PROJECT_BINARY_DIR}/snapshots")
  if(MRV_SANITIZE)
    target_compile_definitions(${target} PRIVATE MRV_SANITIZER_BUILD=1)
  endif()
  if(TARGET mrv_test_locale)
    add_dependencies(${target} mrv_test_locale)
    target_compile_definitions(${target} PRIVATE MRV_TEST_LOCALE_DIR="${PROJECT_BINARY_DIR}/locale")
  endif()
  if(TARGET morav72sim)
    add_dependencies(${target} morav72sim)
    target_compile_definitions(${target} PRIVATE MRV_SIM_LIBRARY="$<TARGET_FILE:morav72sim>")
  endif()
  if(TARGET morav72sim_incomplete)
    add_dependencies(${target} morav72sim_incomplete)
    target_compile_definitions(${target} PRIVATE
      MRV_SIM_INCOMPLETE_LIBRARY="$<TARGET_FILE:morav72sim_incomplete>")
  endif()
endfunction()

# One GoogleTest program per engine folder, from tests/<name>/*.cpp.
function(mrv_engine_tests name)
  mrv_glob(_src ${PROJECT_SOURCE_DIR}/tests/${name}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name}_tests ${_src})
  target_link_libraries(${name}_tests PRIVATE mrv_${name} GTest::gtest GTest::gmock GTest::gtest_main)
  mrv_test_definitions(${name}_tests)
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}." PROPERTIES TIMEOUT 300)
endfunction()

# mrv-tool: tools/mrv-tool/*.cpp are its commands; it links no Qt. Drawing
# (tools/mrv-tool/qt/*.cpp) is the program mrv-render, made with the shell.
# Sources go straight into the program so that the commands' static
# registrars are kept by the linker.
#
# A command loads only what it uses: the program is linked --as-needed, so a
# shared library nothing in it calls is not loaded, and the formula library
# (its parser, threads and vector maths) is the module mrv-formula.so beside
# the program, loaded at the first formula (tools/mrv-tool/FormulaOnDemand.cpp
# stands in for the library's entry points). The analyse command, with FFTW,
# is the module mrv-analyse.so (tools/mrv-tool/AnalyseOnDemand.cpp loads it).
function(mrv_tools)
  mrv_glob(_src ${PROJECT_SOURCE_DIR}/tools/mrv-tool/*.cpp)
  add_library(mrv-formula MODULE ${PROJECT_SOURCE_DIR}/tools/mrv-tool/module/FormulaModule.cpp)
  set_target_properties(mrv-formula PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden)
  target_link_libraries(mrv-formula PRIVATE mrv_formula)
  # The module's own copy of the engine code stays its own.
  target_link_options(mrv-formula PRIVATE -Wl,--exclude-libs,ALL -Wl,-Bsymbolic)
  add_library(mrv-analyse MODULE ${PROJECT_SOURCE_DIR}/tools/mrv-tool/module/AnalyseCommand.cpp
                                 ${PROJECT_SOURCE_DIR}/tools/mrv-tool/ToolCommand.cpp)
  set_target_properties(mrv-analyse PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden)
  target_link_libraries(mrv-analyse PRIVATE mrv_engine)
  target_link_options(mrv-analyse PRIVATE -Wl,--exclude-libs,ALL -Wl,-Bsymbolic)
  add_executable(mrv-tool ${_src})
  target_link_libraries(mrv-tool PRIVATE mrv_engine ${CMAKE_DL_LIBS})
  target_link_options(mrv-tool PRIVATE -Wl,--as-needed)
  target_compile_definitions(mrv-tool PRIVATE MRV_FORMULA_MODULE="$<TARGET_FILE:mrv-formula>")
  target_compile_definitions(mrv-tool PRIVATE MRV_ANALYSE_MODULE="$<TARGET_FILE:mrv-analyse>")
  add_dependencies(mrv-tool mrv-formula mrv-analyse)
  if(TARGET morav72sim)
    add_dependencies(mrv-tool morav72sim)
  endif()
endfunction()

# Fuzz targets fuzz/<Name>Fuzz.cpp define LLVMFuzzerTestOneInput. With
# MRV_LIBFUZZER and clang they become libFuzzer programs; otherwise a small
# driver replays the seed corpus fuzz/corpus/<Name>/ as a CTest test, so the
# targets stay built and their seeds keep passing.
function(mrv_fuzz_targets)
  mrv_glob(_src ${PROJECT_SOURCE_DIR}/fuzz/*Fuzz.cpp)
  foreach(_file ${_src})
    get_filename_component(_name ${_file} NAME_WE)
    string(REGEX REPLACE "Fuzz$" "" _corpus ${_name})
    mrv_libfuzzer_build(_fuzz)
    if(_fuzz)
      add_executable(${_name} ${_file})
      target_compile_options(${_name} PRIVATE -fsanitize=fuzzer,address,undefined
                             -fno-sanitize-recover=undefined)
      target_link_options(${_name} PRIVATE -fsanitize=fuzzer,address,undefined)
      target_link_libraries(${_name} PRIVATE mrv_engine)
    else()
      add_executable(${_name} ${_file} ${PROJECT_SOURCE_DIR}/fuzz/driver/ReplayMain.cpp)
      target_link_libraries(${_name} PRIVATE mrv_engine)
      add_test(NAME fuzz.${_name} COMMAND ${_name} ${PROJECT_SOURCE_DIR}/fuzz/corpus/${_corpus})
    endif()
  endforeach()
endfunction()

# Benchmarks: one program per bench/*.cpp.
function(mrv_benchmarks)
  find_package(benchmark REQUIRED)
  mrv_glob(_src ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  foreach(_file ${_src})
    get_filename_component(_name ${_file} NAME_WE)
    add_executable(bench_${_name} ${_file})
    target_link_libraries(bench_${_name} PRIVATE mrv_engine benchmark::benchmark benchmark::benchmark_main)
    mrv_test_definitions(bench_${_name})
  endforeach()
  # mrv-tool's start against a program that only reads the file.
  add_executable(bench_read_floor ${PROJECT_SOURCE_DIR}/bench/floor/ReadFileFloor.cpp)
  add_dependencies(bench_ToolStartBench mrv-tool bench_read_floor)
  target_compile_definitions(bench_ToolStartBench PRIVATE
    MRV_TOOL_PROGRAM="$<TARGET_FILE:mrv-tool>" MRV_READ_FLOOR_PROGRAM="$<TARGET_FILE:bench_read_floor>")
  # The formula's peer is the loop GCC vectorises with its vector sin and exp.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/bench/FormulaBench.cpp
                              PROPERTIES COMPILE_OPTIONS "-O3;-ffast-math")
endfunction()
