# cmake --install puts lobrix-cli next to lobrix; the installed lobrix-cli needs no Qt
# Gui, Svg or Widgets and no SDL and works with no display.
# cmake -DBUILD_DIR=... -DPREFIX=... -DEXAMPLE=... -DGUI=ON|OFF -P install_check.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
include(GNUInstallDirs)
set(bin ${PREFIX}/${CMAKE_INSTALL_BINDIR})
if(NOT EXISTS ${bin}/lobrix-cli)
  message(FATAL_ERROR "no ${bin}/lobrix-cli")
endif()
if(GUI AND NOT EXISTS ${bin}/lobrix)
  message(FATAL_ERROR "lobrix-cli is not next to lobrix: no ${bin}/lobrix")
endif()

file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${bin}/lobrix-cli
  RESOLVED_DEPENDENCIES_VAR libs UNRESOLVED_DEPENDENCIES_VAR missing)
foreach(lib ${libs} ${missing})
  if(lib MATCHES "Qt6Gui|Qt6Svg|Qt6Widgets|SDL2")
    message(FATAL_ERROR "lobrix-cli links ${lib}")
  endif()
endforeach()

execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY ${bin}/lobrix-cli info ${EXAMPLE}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "rows computed: 180")
  message(FATAL_ERROR "the installed lobrix-cli failed (${rc}): ${out}${err}")
endif()
# OpenCASCADE is loaded only with the solid module, on the first STEP or STL: LD_DEBUG=files
# names every library the loader maps.
execute_process(COMMAND env -u DISPLAY LD_DEBUG=files ${bin}/lobrix-cli table ${EXAMPLE}
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE loaded)
if(NOT rc EQUAL 0 OR loaded MATCHES "libTK")
  message(FATAL_ERROR "lobrix-cli table failed (${rc}) or mapped OpenCASCADE")
endif()
execute_process(COMMAND env -u DISPLAY LD_DEBUG=files ${bin}/lobrix-cli export ${EXAMPLE}
  --stp ${PREFIX}/plate.stp RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE loaded)
if(NOT rc EQUAL 0 OR NOT EXISTS ${PREFIX}/plate.stp
   OR NOT loaded MATCHES "lib/lobrix/liblobrix_solid.so" OR NOT loaded MATCHES "libTKernel")
  message(FATAL_ERROR "the installed lobrix-cli did not write a STEP through the installed solid module (${rc})")
endif()
# The report program lies where the installed lobrix-cli looks for it.
if(GUI)
  execute_process(COMMAND env -u DISPLAY -u WAYLAND_DISPLAY ${bin}/lobrix-cli report ${EXAMPLE}
    -o ${PREFIX}/report.pdf RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${PREFIX}/report.pdf)
    message(FATAL_ERROR "the installed lobrix-cli report failed (${rc}): ${err}")
  endif()
endif()
file(REMOVE_RECURSE ${PREFIX})
