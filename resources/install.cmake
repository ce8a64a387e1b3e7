# Desktop integration: the program's entry, its waveform file type and its
# icon go where desktops look, so opening a ".mrv" or ".mrq" file starts MRV.
# Nothing is registered when the program runs.
set(_res ${PROJECT_SOURCE_DIR}/resources)
install(FILES ${_res}/mrv.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_res}/mrv-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME mrv.xml)
foreach(_size 16 32 48 64 128 256)
  install(FILES ${_res}/icons/mrv-${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
          RENAME mrv.png)
endforeach()

# Refresh the desktop's caches for a live install; a staged one (DESTDIR) is
# left to the packaging, which runs the same tools on the target system.
install(CODE "set(_mrv_datadir \"${CMAKE_INSTALL_DATADIR}\")")
install(CODE [[
  if(NOT DEFINED ENV{DESTDIR} OR "$ENV{DESTDIR}" STREQUAL "")
    set(_share "${CMAKE_INSTALL_PREFIX}/${_mrv_datadir}")
    find_program(_update_mime update-mime-database)
    if(_update_mime)
      execute_process(COMMAND ${_update_mime} "${_share}/mime" RESULT_VARIABLE _r OUTPUT_QUIET ERROR_QUIET)
    endif()
    find_program(_update_desktop update-desktop-database)
    if(_update_desktop)
      execute_process(COMMAND ${_update_desktop} "${_share}/applications" RESULT_VARIABLE _r OUTPUT_QUIET ERROR_QUIET)
    endif()
    find_program(_update_icons gtk-update-icon-cache)
    if(_update_icons)
      execute_process(COMMAND ${_update_icons} -q -t "${_share}/icons/hicolor" RESULT_VARIABLE _r OUTPUT_QUIET ERROR_QUIET)
    endif()
  endif()
]])

# The udev rule that gives the logged-in user the unit and takes it from the
# kernel's serial driver, where Debian's udev reads packaged rules.
set(MRV_UDEV_RULES_DIR "/usr/lib/udev/rules.d" CACHE PATH
    "Where cmake --install puts the MORAV-72 udev rule (empty: not installed)")
if(MRV_UDEV_RULES_DIR)
  install(FILES ${_res}/70-morav72.rules DESTINATION ${MRV_UDEV_RULES_DIR})
endif()
