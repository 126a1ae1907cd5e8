# The installed program, as a package ships it, run by CTest:
#   cmake -DACCION=instalar|appstream|escritorio -DBINARIOS=<build> -DARBOL=<scratch>
#         -DPREFIJO=<prefix> -DDIR_BIN=<bindir> -DDIR_DATOS=<datadir>
#         -DDIR_PROGRAMA=<folder compiled into the program> -DAYUDA=<resources/ayuda>
#         -P instalacion.cmake
# "instalar" installs the build under ARBOL (as DESTDIR) and checks that
# bin/tizaro leads to the folder the program was compiled for, with the files
# it opens and the program it runs beside itself, and that the desktop
# entry's icon is installed.
# "appstream" and "escritorio" run the freedesktop validators on that tree,
# and say SKIPPED when the validator is not installed.

set(raiz "${ARBOL}${PREFIJO}")
set(faltas "")

function(falta texto)
  set(faltas "${faltas}${texto}\n" PARENT_SCOPE)
endfunction()

if(ACCION STREQUAL "instalar")
  file(REMOVE_RECURSE "${ARBOL}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DESTDIR=${ARBOL}"
            ${CMAKE_COMMAND} --install "${BINARIOS}" --prefix "${PREFIJO}"
    RESULT_VARIABLE resultado OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
  if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${resultado}):\n${salida}")
  endif()

  # A relative link, so that the tree works wherever DESTDIR puts it.
  set(enlace "${raiz}/${DIR_BIN}/tizaro")
  if(NOT IS_SYMLINK "${enlace}")
    message(FATAL_ERROR "${DIR_BIN}/tizaro is not a link")
  endif()
  file(READ_SYMLINK "${enlace}" destino)
  if(IS_ABSOLUTE "${destino}")
    falta("${DIR_BIN}/tizaro links to an absolute path: ${destino}")
  endif()
  file(REAL_PATH "${enlace}" programa)
  file(REAL_PATH "${ARBOL}${DIR_PROGRAMA}/tizaro" esperado)
  if(NOT programa STREQUAL esperado)
    falta("${DIR_BIN}/tizaro leads to ${programa}, not to ${esperado}")
  endif()

  # What the program opens beside itself (its own folder, where the link leads),
  # and the program that reads .xls workbooks, which it runs from there.
  get_filename_component(carpeta "${programa}" DIRECTORY)
  file(GLOB paginas RELATIVE "${AYUDA}" "${AYUDA}/*")
  list(TRANSFORM paginas PREPEND "ayuda/")
  foreach(archivo tizaro tizaro-leexls datos.paq ejemplo.db3 Boletin.lrf Evaluaciones.lrf
          Historial.lrf BoletinAnual.lrf Acta.lrf ${paginas})
    if(NOT EXISTS "${carpeta}/${archivo}" OR IS_DIRECTORY "${carpeta}/${archivo}")
      falta("missing beside the program: ${archivo}")
    endif()
  endforeach()
  if(EXISTS "${carpeta}/tizaro-leexls")
    # It answers as the program expects: its usage without arguments, and
    # a damaged workbook for a file that is none (the end record, status 0).
    execute_process(COMMAND "${carpeta}/tizaro-leexls" RESULT_VARIABLE resultado
                    OUTPUT_QUIET ERROR_QUIET)
    if(NOT resultado EQUAL 2)
      falta("tizaro-leexls without arguments ended with ${resultado}, not 2")
    endif()
    execute_process(COMMAND "${carpeta}/tizaro-leexls" 1073741824 "${carpeta}/datos.paq"
                    RESULT_VARIABLE resultado OUTPUT_VARIABLE salida ERROR_QUIET)
    string(HEX "${salida}" hexadecimal)
    # "TZXLS1\r\n" (CMake takes the carriage return out) and the end record
    # "F" with result 1.
    if(NOT resultado EQUAL 0 OR NOT hexadecimal MATCHES "^545a584c5331(0d)?0a4601$")
      falta("tizaro-leexls read datos.paq as ${hexadecimal} (status ${resultado})")
    endif()
  endif()

  # The desktop entry names its icon by theme name.
  set(entrada "${raiz}/${DIR_DATOS}/applications/tizaro.desktop")
  if(NOT EXISTS "${entrada}")
    falta("missing: ${DIR_DATOS}/applications/tizaro.desktop")
  else()
    file(STRINGS "${entrada}" lineas REGEX "^Icon=")
    string(REGEX REPLACE "^Icon=" "" icono "${lineas}")
    file(GLOB iconos "${raiz}/${DIR_DATOS}/icons/hicolor/*/apps/${icono}.png"
         "${raiz}/${DIR_DATOS}/icons/hicolor/scalable/apps/${icono}.svg")
    if(icono STREQUAL "" OR NOT iconos)
      falta("the desktop entry's icon \"${icono}\" is not installed in the hicolor theme")
    endif()
  endif()

  if(NOT faltas STREQUAL "")
    message(FATAL_ERROR "The installed tree is not complete:\n${faltas}")
  endif()
  message(STATUS "Installed under ${ARBOL}; the program's files are beside it")

elseif(ACCION STREQUAL "appstream")
  find_program(APPSTREAMCLI appstreamcli)
  if(NOT APPSTREAMCLI)
    message(STATUS "SKIPPED: appstreamcli (package appstream) is not installed")
  else()
    # validate-tree also checks the file name against the id and that the
    # launchable desktop entry is installed.
    execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net --strict --explain "${raiz}"
                    RESULT_VARIABLE resultado)
    if(NOT resultado EQUAL 0)
      message(FATAL_ERROR "appstreamcli validate-tree failed (${resultado})")
    endif()
  endif()

elseif(ACCION STREQUAL "escritorio")
  find_program(VALIDADOR desktop-file-validate)
  if(NOT VALIDADOR)
    message(STATUS "SKIPPED: desktop-file-validate (package desktop-file-utils) is not installed")
  else()
    # Warnings fail too; hints do not.
    set(entrada "${raiz}/${DIR_DATOS}/applications/tizaro.desktop")
    execute_process(COMMAND ${VALIDADOR} "${entrada}" RESULT_VARIABLE resultado
                    OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
    message("${salida}")
    if(NOT resultado EQUAL 0 OR salida MATCHES "(error|warning): ")
      message(FATAL_ERROR "desktop-file-validate found problems in ${entrada}")
    endif()
  endif()

else()
  message(FATAL_ERROR "unknown ACCION: ${ACCION}")
endif()
