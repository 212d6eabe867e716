# Qt's headers are most of what a window source or a window test costs to compile.
# Each set of headers is precompiled once, by a target of its own, and reused by every target
# that includes it. GCC takes a precompiled header only where the flags and the macros it
# depends on match; CMake passes -Winvalid-pch, an error with every other warning in the
# suite's builds, so a header that is not taken fails the build instead of being parsed again
# unnoticed.
#
# GCC before 13 drops the headers' own "#pragma GCC diagnostic" from a precompiled header: at
# -O2, libstdc++'s char_traits.h then no longer turns off its known false -Warray-bounds,
# -Wstringop-overflow and -Wstringop-overread, and they are reported in the code that inlines it.
# With such a GCC an optimised build precompiles for the window tests alone, with those three
# warnings off for them alone, and only in the Windows build, which builds all of them each time.
# The windows and the program keep every warning: at -O2 they gain less from the header than
# building it costs, as do the only two window tests that the suite's main build builds (for the
# end-to-end tests). The unoptimised builds (the sanitizer build) precompile for every target.
set(TOLLORY_PRECOMPILE_WIDGETS ON)
set(TOLLORY_PRECOMPILE_TEST ON)
set(TOLLORY_PRECOMPILE_TEST_OPTIONS "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(TOLLORY_PRECOMPILE_WIDGETS OFF)
  if(NOT WIN32)
    set(TOLLORY_PRECOMPILE_TEST OFF)
  endif()
  set(TOLLORY_PRECOMPILE_TEST_OPTIONS
    -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()

# Qt Test defines each test's build and source folder for QFINDTESTDATA, which no test uses:
# one build folder for all, and no source folder, so every Qt Test target has the same macros.
function(tollory_same_qt_test_folders target)
  set_target_properties(${target} PROPERTIES QT_TESTCASE_BUILDDIR ${PROJECT_BINARY_DIR})
endfunction()
if(TOLLORY_PRECOMPILE_TEST AND TARGET Qt6::Test)
  get_target_property(test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER test_definitions EXCLUDE REGEX "^QT_TESTCASE_SOURCEDIR=")
  set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${test_definitions}")
endif()

# tollory_precompile(target WIDGETS|TEST): Qt Widgets' headers, and with TEST Qt Test's too.
function(tollory_precompile target set)
  if(set STREQUAL "WIDGETS")
    if(NOT TOLLORY_PRECOMPILE_WIDGETS)
      return()
    endif()
    set(owner tollory_pch_qt_widgets)
    set(headers <QtWidgets>)
    set(libraries Qt6::Widgets)
  elseif(set STREQUAL "TEST")
    if(NOT TOLLORY_PRECOMPILE_TEST)
      return()
    endif()
    set(owner tollory_pch_qt_test)
    set(headers <QtTest> <QtWidgets>)
    set(libraries Qt6::Test Qt6::Widgets)
    tollory_same_qt_test_folders(${target})
    target_compile_options(${target} PRIVATE ${TOLLORY_PRECOMPILE_TEST_OPTIONS})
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
