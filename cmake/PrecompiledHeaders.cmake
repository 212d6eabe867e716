# Qt's headers are most of what a window source or a window test costs to compile.
# Each set of headers is precompiled once, by a target of its own, and reused by every target
# that includes it. GCC takes a precompiled header only where the flags and the macros it
# depends on match; CMake passes -Winvalid-pch, an error with every other warning in the
# suite's builds, so a header that is not taken fails the build instead of being parsed again
# unnoticed.
#
# GCC before 13 drops the headers' own "#pragma GCC diagnostic" from a precompiled header, and
# the optimiser then reports libstdc++'s known false -Warray-bounds and -Wstringop-overflow in
# our code: with such a GCC only the unoptimised builds (the sanitizer build) precompile.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(TOLLORY_PRECOMPILE OFF)
else()
  set(TOLLORY_PRECOMPILE ON)
endif()

# Qt Test defines each test's build and source folder for QFINDTESTDATA, which no test uses:
# one build folder for all, and no source folder, so every Qt Test target has the same macros.
function(tollory_same_qt_test_folders target)
  set_target_properties(${target} PROPERTIES QT_TESTCASE_BUILDDIR ${PROJECT_BINARY_DIR})
endfunction()
if(TOLLORY_PRECOMPILE AND TARGET Qt6::Test)
  get_target_property(test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER test_definitions EXCLUDE REGEX "^QT_TESTCASE_SOURCEDIR=")
  set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${test_definitions}")
endif()

# tollory_precompile(target WIDGETS|TEST): Qt Widgets' headers, and with TEST Qt Test's too.
function(tollory_precompile target set)
  if(NOT TOLLORY_PRECOMPILE)
    return()
  endif()
  if(set STREQUAL "WIDGETS")
    set(owner tollory_pch_qt_widgets)
    set(headers <QtWidgets>)
    set(libraries Qt6::Widgets)
  elseif(set STREQUAL "TEST")
    set(owner tollory_pch_qt_test)
    set(headers <QtTest> <QtWidgets>)
    set(libraries Qt6::Test Qt6::Widgets)
    tollory_same_qt_test_folders(${target})
    # A test includes its own moc output, which leaves AUTOMOC's source for the target empty:
    # loading the header there would cost more than that source itself.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  else()
    message(FATAL_ERROR "tollory_precompile: no header set ${set}")
  endif()
  if(NOT TARGET ${owner})
    # A target needs a source of its own beside its precompiled header.
    set(source ${PROJECT_BINARY_DIR}/precompiled/${owner}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Only the precompiled header is of use here.\n")
    add_library(${owner} OBJECT ${source})
    target_link_libraries(${owner} PRIVATE tollory_compiler_settings ${libraries})
    target_precompile_headers(${owner} PRIVATE ${headers})
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF AUTORCC OFF)
    if(set STREQUAL "TEST")
      tollory_same_qt_test_folders(${owner})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()
