# Checks the layering of the program's sources, run by CTest:
#   cmake -DFUENTES=<src> "-DPROHIBIDAS=<dir;dir>" -P capas.cmake
# A file under src/ includes only from its own folder or a folder of a
# lower level; folders of one level are siblings and include none of one
# another. No file of the data library (its levels: src/base, src/libros,
# src/data) includes a header of Qt's Gui, Widgets or PrintSupport
# (PROHIBIDAS: their include folders).

# The levels from the bottom up; siblings share a level, joined by commas.
set(NIVELES base libros data widgets choosers "catalogs,students,grading,history,config"
  "reports,files" cuaderno shell app)
set(NIVEL_DATOS 2) # base, libros and data form the data library

# The level of each folder, by name.
set(nivel 0)
foreach(grupo ${NIVELES})
  string(REPLACE "," ";" carpetas "${grupo}")
  foreach(carpeta ${carpetas})
    set(NIVEL_${carpeta} ${nivel})
  endforeach()
  math(EXPR nivel "${nivel} + 1")
endforeach()

file(GLOB_RECURSE archivos RELATIVE ${FUENTES} ${FUENTES}/*.h ${FUENTES}/*.cpp)
list(SORT archivos)
set(faltas "")
foreach(archivo ${archivos})
  string(REGEX MATCH "^[^/]+" carpeta "${archivo}")
  if(NOT DEFINED NIVEL_${carpeta} OR carpeta STREQUAL archivo)
    string(APPEND faltas "${archivo}: not in a folder of the layering\n")
    continue()
  endif()
  set(nivel ${NIVEL_${carpeta}})
  get_filename_component(propia ${FUENTES}/${archivo} DIRECTORY)
  file(STRINGS ${FUENTES}/${archivo} lineas REGEX "^[ \t]*#[ \t]*include")
  foreach(linea ${lineas})
    if(linea MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(incluido "${CMAKE_MATCH_1}")
      # As the compiler finds it: beside the file first, then from src/.
      if(EXISTS ${propia}/${incluido})
        get_filename_component(real ${propia}/${incluido} ABSOLUTE)
      else()
        get_filename_component(real ${FUENTES}/${incluido} ABSOLUTE)
      endif()
      file(RELATIVE_PATH relativa ${FUENTES} ${real})
      if(relativa MATCHES "^\\.\\./" OR NOT relativa MATCHES "/")
        continue() # not a source of the program (a generated file)
      endif()
      string(REGEX MATCH "^[^/]+" otra "${relativa}")
      if(otra STREQUAL carpeta)
        continue()
      endif()
      if(NOT DEFINED NIVEL_${otra} OR NIVEL_${otra} GREATER nivel)
        string(APPEND faltas "${archivo}: includes \"${incluido}\" from src/${otra}, "
                             "above src/${carpeta}\n")
      elseif(NIVEL_${otra} EQUAL nivel)
        string(APPEND faltas "${archivo}: includes \"${incluido}\" from src/${otra}, "
                             "a sibling of src/${carpeta}\n")
      endif()
    elseif(nivel LESS_EQUAL NIVEL_DATOS AND linea MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(incluido "${CMAKE_MATCH_1}")
      set(ventanas FALSE)
      if(incluido MATCHES "^Qt(Gui|Widgets|PrintSupport)(/|$)")
        set(ventanas TRUE)
      endif()
      foreach(prohibida ${PROHIBIDAS})
        if(EXISTS ${prohibida}/${incluido} AND NOT IS_DIRECTORY ${prohibida}/${incluido})
          set(ventanas TRUE)
        endif()
      endforeach()
      if(ventanas)
        string(APPEND faltas "${archivo}: includes <${incluido}>, a header of the windows, "
                             "in the data library\n")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH archivos cantidad)
if(NOT faltas STREQUAL "")
  message(FATAL_ERROR "The layering is broken:\n${faltas}")
endif()
message(STATUS "${cantidad} files follow the layering")
