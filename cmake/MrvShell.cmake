# The Qt shell: only gui/, the qt/ folders and app/qt/ see Qt.
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport Svg Network)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)

# A static library of the files found, or an interface library while a
# folder has no source yet.
function(mrv_qt_library name)
  cmake_parse_arguments(Q "" "" "SOURCES;DEPENDS" ${ARGN})
  list(FILTER Q_SOURCES INCLUDE REGEX "\\.cpp$")
  if(Q_SOURCES)
    add_library(${name} STATIC ${Q_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${Q_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${Q_DEPENDS})
  endif()
endfunction()

mrv_glob(_gui_src ${PROJECT_SOURCE_DIR}/gui/*.cpp)
mrv_qt_library(mrv_gui SOURCES ${_gui_src} DEPENDS mrv_engine Qt6::Widgets Qt6::PrintSupport Qt6::Svg)

set(_shell_libs mrv_gui)
foreach(module dialogs view device analysis output)
  mrv_glob(_src ${PROJECT_SOURCE_DIR}/${module}/qt/*.cpp)
  mrv_qt_library(mrv_${module}_qt SOURCES ${_src} DEPENDS mrv_gui)
  list(APPEND _shell_libs mrv_${module}_qt)
endforeach()

mrv_glob(_app_src ${PROJECT_SOURCE_DIR}/app/qt/*.cpp)
list(FILTER _app_src EXCLUDE REGEX "/main\\.cpp$")
mrv_glob(_res ${PROJECT_SOURCE_DIR}/resources/*.qrc)
add_library(mrv_app_qt STATIC ${_app_src} ${_res})
target_include_directories(mrv_app_qt PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(mrv_app_qt PUBLIC ${_shell_libs})
# The hand-over of a file to the running instance uses a local socket.
target_link_libraries(mrv_app_qt PUBLIC Qt6::Network)

add_executable(mrv ${PROJECT_SOURCE_DIR}/app/qt/main.cpp)
target_link_libraries(mrv PRIVATE mrv_app_qt)
target_compile_definitions(mrv_app_qt PUBLIC MRV_VERSION_TEXT="${PROJECT_VERSION}")

mrv_glob(_gui_tests ${PROJECT_SOURCE_DIR}/tests/gui/*.cpp)
if(_gui_tests)
  add_executable(gui_tests ${_gui_tests})
  target_link_libraries(gui_tests PRIVATE mrv_app_qt GTest::gtest GTest::gmock)
  mrv_test_definitions(gui_tests)
  # Start-up tests run the real program as a second process.
  add_dependencies(gui_tests mrv)
  target_compile_definitions(gui_tests PRIVATE MRV_PROGRAM="$<TARGET_FILE:mrv>")
  # Saved pictures are compared with the command-line tool's (mrv-tool runs mrv-render),
  # drawn from files it makes.
  add_dependencies(gui_tests mrv-tool)
  target_compile_definitions(gui_tests PRIVATE MRV_TOOL_PROGRAM="$<TARGET_FILE:mrv-tool>")
  gtest_discover_tests(gui_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX "gui."
    PROPERTIES TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()

# The output window with its device worker on screen, apart from gui_tests so
# that the thread checking build needs only the device shell.
mrv_glob(_device_qt_tests ${PROJECT_SOURCE_DIR}/tests/device/qt/*.cpp)
if(_device_qt_tests)
  add_executable(device_qt_tests ${_device_qt_tests} ${PROJECT_SOURCE_DIR}/tests/gui/GuiTestMain.cpp)
  target_link_libraries(device_qt_tests PRIVATE mrv_device_qt GTest::gtest)
  mrv_test_definitions(device_qt_tests)
  gtest_discover_tests(device_qt_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX "device_qt."
    PROPERTIES TIMEOUT 300 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()

include(GNUInstallDirs)
install(TARGETS mrv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(EXISTS ${PROJECT_SOURCE_DIR}/resources/install.cmake)
  include(${PROJECT_SOURCE_DIR}/resources/install.cmake)
endif()

# mrv-render: the tool's one command that draws, in a program of its own so that mrv-tool
# links no Qt and its other commands start without the toolkit; "mrv-tool render" runs it.
mrv_glob(_tool_qt ${PROJECT_SOURCE_DIR}/tools/mrv-tool/qt/*.cpp)
if(_tool_qt)
  add_executable(mrv-render ${_tool_qt} ${PROJECT_SOURCE_DIR}/tools/mrv-tool/ToolCommand.cpp)
  target_link_libraries(mrv-render PRIVATE mrv_view_qt mrv_gui)
  add_dependencies(mrv-tool mrv-render)
endif()

# Benchmarks that need Qt (drawing into a QImage): bench/qt/*.cpp. The
# comparison with QCustomPlot is built only where its Qt 6 library is
# installed (a benchmark-only dependency, see scripts/deps.sh).
if(MRV_BUILD_BENCH)
  mrv_glob(_bench_qt ${PROJECT_SOURCE_DIR}/bench/qt/*.cpp)
  find_path(MRV_QCUSTOMPLOT_INCLUDE qcustomplot.h)
  find_library(MRV_QCUSTOMPLOT_LIBRARY QCustomPlotQt6)
  foreach(_file ${_bench_qt})
    get_filename_component(_name ${_file} NAME_WE)
    set(_extra)
    if(_name STREQUAL "PlotVsQCustomPlotBench")
      if(NOT MRV_QCUSTOMPLOT_INCLUDE OR NOT MRV_QCUSTOMPLOT_LIBRARY)
        message(STATUS "QCustomPlot (Qt 6) not found: bench_${_name} is not built")
        continue()
      endif()
      set(_extra ${MRV_QCUSTOMPLOT_LIBRARY} Qt6::Widgets Qt6::PrintSupport)
    endif()
    add_executable(bench_${_name} ${_file})
    target_link_libraries(bench_${_name} PRIVATE mrv_app_qt benchmark::benchmark benchmark::benchmark_main ${_extra})
    if(_extra)
      target_include_directories(bench_${_name} PRIVATE ${MRV_QCUSTOMPLOT_INCLUDE})
    endif()
    mrv_test_definitions(bench_${_name})
  endforeach()
endif()

# The plot window once more on screens of 1.5 and 2 device pixels a pixel.
if(_gui_tests)
  foreach(_scale 1.5 2)
    add_test(NAME gui_scaled.${_scale} COMMAND gui_tests --gtest_filter=ScaledWindow.*)
    set_tests_properties(gui_scaled.${_scale} PROPERTIES TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${_scale}")
  endforeach()
endif()

# A view moved between screens of ratios 1 and 2.
if(_gui_tests)
  add_test(NAME gui_screens COMMAND gui_tests --gtest_filter=ScreenChange.*)
  set_tests_properties(gui_screens PROPERTIES TIMEOUT 300 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/gui/two-screens.json")
endif()
