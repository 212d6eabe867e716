# Warnings and sanitizer flags in one place; every target of the project links this.
add_library(tollory_compiler_settings INTERFACE)
target_compile_options(tollory_compiler_settings INTERFACE -Wall -Wextra -Wpedantic)

# What the Windows build ships is stripped (CPACK_STRIP_FILES), and stripped it is the same to
# the byte with line tables (-g1) as with full debugging information, which takes a quarter
# more processor time to compile. Line tables keep a backtrace under Wine readable.
if(WIN32)
  target_compile_options(tollory_compiler_settings INTERFACE $<$<CONFIG:RelWithDebInfo>:-g1>)
endif()

if(TOLLORY_SANITIZE)
  target_compile_options(tollory_compiler_settings INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tollory_compiler_settings INTERFACE -fsanitize=address,undefined)
endif()

# The fuzz build instruments everything the fuzzers call, not only the fuzz executables: the
# coverage guides libFuzzer's search, and address and undefined-behaviour faults in the core
# stop the run. The fuzz executables add libFuzzer's main when they link (fuzz/CMakeLists.txt).
if(TOLLORY_BUILD_FUZZERS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzzers need clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  target_compile_options(tollory_compiler_settings INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  target_link_options(tollory_compiler_settings INTERFACE -fsanitize=address,undefined)
endif()
