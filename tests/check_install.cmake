# Installs the built game under a scratch prefix and checks what a desktop
# needs: the program, its data, the desktop entry and the icon it names in
# the hicolor theme, and the level solutions its hints are read from.
#   -DBUILD=dir -DPREFIX=dir
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                OUTPUT_QUIET RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed: ${err}")
endif()
file(READ ${PREFIX}/share/applications/cairnfall.desktop entry)
if(NOT entry MATCHES "\nIcon=([^\n]+)")
  message(FATAL_ERROR "the desktop entry names no icon")
endif()
set(icon ${PREFIX}/share/icons/hicolor/512x512/apps/${CMAKE_MATCH_1}.png)
foreach(f ${PREFIX}/bin/cairnfall ${PREFIX}/share/cairnfall/Publish/ResultScreen.lhplist
          ${PREFIX}/share/cairnfall/Solutions/1.script ${icon})
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(READ ${icon} head LIMIT 24 HEX)
# PNG signature, then the IHDR width and height: 512 x 512.
if(NOT head MATCHES "^89504e470d0a1a0a0000000d49484452000002000000020")
  message(FATAL_ERROR "the icon is not a 512x512 PNG: ${head}")
endif()
file(REMOVE_RECURSE ${PREFIX})
