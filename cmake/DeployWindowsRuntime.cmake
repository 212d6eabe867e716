# Puts beside Windows programs what they need to run: the Qt plugins they load and every DLL
# that they and those plugins import from the build's own folders (Qt's and the MinGW
# runtime's), found by reading the import tables, with the licence texts of those DLLs.
# DLLs found in none of the folders are the system's own.
#
#   cmake -DSETTINGS=file -DDESTINATION=dir -DBINARIES=a.exe;b.dll [-DSTRIP=strip]
#         -P DeployWindowsRuntime.cmake
#
# With STRIP, the copies lose their symbols and debugging sections (the originals keep them).
#
# The settings file sets SEARCH_DIRS (the folders to take DLLs from), OBJDUMP, PLUGINS (each
# "platforms/qwindows.dll=/path/to/it") and QT_LICENCES (the folder of Qt's licence texts).
cmake_minimum_required(VERSION 3.25)
include("${SETTINGS}")
set(copies "")

# A binary from elsewhere (a library the tests load) is put beside the programs too.
set(found "")
foreach(binary IN LISTS BINARIES)
  get_filename_component(folder "${binary}" DIRECTORY)
  if(NOT folder STREQUAL DESTINATION)
    list(APPEND found "${binary}")
  endif()
endforeach()

foreach(plugin IN LISTS PLUGINS)
  string(REGEX MATCH "^([^=]+)=(.+)$" pair "${plugin}")
  get_filename_component(folder "${DESTINATION}/${CMAKE_MATCH_1}" DIRECTORY)
  file(COPY "${CMAKE_MATCH_2}" DESTINATION "${folder}")
  get_filename_component(name "${CMAKE_MATCH_2}" NAME)
  list(APPEND copies "${folder}/${name}")
  list(APPEND BINARIES "${DESTINATION}/${CMAKE_MATCH_1}")
endforeach()

set(pending ${BINARIES})
set(seen "")
while(pending)
  list(POP_FRONT pending binary)
  execute_process(COMMAND "${OBJDUMP}" -p "${binary}" OUTPUT_VARIABLE dump
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
  foreach(import IN LISTS imports)
    string(REGEX REPLACE "^DLL Name: " "" name "${import}")
    string(TOLOWER "${name}" key)
    if(key IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${key}")
    foreach(dir IN LISTS SEARCH_DIRS)
      if(EXISTS "${dir}/${name}")
        list(APPEND found "${dir}/${name}")
        list(APPEND pending "${dir}/${name}")
        break()
      endif()
    endforeach()
  endforeach()
endwhile()

set(licences "${DESTINATION}/licences")
foreach(dll IN LISTS found)
  file(COPY "${dll}" DESTINATION "${DESTINATION}")
  get_filename_component(name "${dll}" NAME)
  list(APPEND copies "${DESTINATION}/${name}")
  # Each DLL of a Debian package travels with that package's copyright file.
  file(REAL_PATH "${dll}" installed)
  execute_process(COMMAND dpkg-query -S "${installed}" OUTPUT_VARIABLE owner ERROR_QUIET
                  RESULT_VARIABLE status)
  if(status EQUAL 0)
    string(REGEX REPLACE ":.*" "" package "${owner}")
    file(REAL_PATH "/usr/share/doc/${package}/copyright" copyright)
    configure_file("${copyright}" "${licences}/${package}.txt" COPYONLY)
  endif()
endforeach()
if(QT_LICENCES)
  file(COPY "${QT_LICENCES}/" DESTINATION "${licences}/qt")
endif()
if(STRIP)
  foreach(copy IN LISTS copies)
    execute_process(COMMAND "${STRIP}" --strip-unneeded "${copy}" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
