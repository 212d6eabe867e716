# Puts beside Windows programs what they need to run: the Qt plugins they load and every DLL
# that they and those plugins import from the build's own folders (Qt's and the MinGW
# runtime's), found by CMake's walk of the import tables (file(GET_RUNTIME_DEPENDENCIES)), with
# the licence texts of those DLLs. DLLs found in none of the folders are the system's own.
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

set(modules "")
foreach(plugin IN LISTS PLUGINS)
  string(REGEX MATCH "^([^=]+)=(.+)$" pair "${plugin}")
  get_filename_component(folder "${DESTINATION}/${CMAKE_MATCH_1}" DIRECTORY)
  file(COPY "${CMAKE_MATCH_2}" DESTINATION "${folder}")
  get_filename_component(name "${CMAKE_MATCH_2}" NAME)
  list(APPEND copies "${folder}/${name}")
  list(APPEND modules "${DESTINATION}/${CMAKE_MATCH_1}")
endforeach()

# CMake (3.25) looks a DLL up by its name in lower case, as Windows' case-blind file system
# would find it; Qt's DLLs have capitals, so the walk looks in one folder of lower-case links to
# every DLL of the folders, and each link found leads to its DLL.
get_filename_component(names "${SETTINGS}" DIRECTORY)
set(names "${names}/dll-names")
file(REMOVE_RECURSE "${names}")
file(MAKE_DIRECTORY "${names}")
foreach(dir IN LISTS SEARCH_DIRS)
  file(GLOB dlls LIST_DIRECTORIES false "${dir}/*.dll")
  foreach(dll IN LISTS dlls)
    get_filename_component(name "${dll}" NAME)
    string(TOLOWER "${name}" name)
    # The first folder that has it wins, as in the search order.
    if(NOT EXISTS "${names}/${name}")
      file(CREATE_LINK "${dll}" "${names}/${name}" SYMBOLIC)
    endif()
  endforeach()
endforeach()

set(executables "")
set(libraries "")
foreach(binary IN LISTS BINARIES)
  if(binary MATCHES "[.][Ee][Xx][Ee]$")
    list(APPEND executables "${binary}")
  else()
    list(APPEND libraries "${binary}")
  endif()
endforeach()
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${OBJDUMP}")
file(GET_RUNTIME_DEPENDENCIES
  RESOLVED_DEPENDENCIES_VAR resolved
  UNRESOLVED_DEPENDENCIES_VAR system_dlls
  CONFLICTING_DEPENDENCIES_PREFIX conflicting
  EXECUTABLES ${executables}
  LIBRARIES ${libraries}
  MODULES ${modules}
  DIRECTORIES "${names}")
# A DLL that lies beside a program already (an earlier run put it there) is found there too;
# the copy from the build's folders is the one to take.
foreach(name IN LISTS conflicting_FILENAMES)
  list(APPEND resolved "${names}/${name}")
endforeach()
foreach(dll IN LISTS resolved)
  get_filename_component(folder "${dll}" DIRECTORY)
  if(folder STREQUAL names)
    file(REAL_PATH "${dll}" dll)
    list(APPEND found "${dll}")
  endif()
endforeach()
file(REMOVE_RECURSE "${names}")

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
