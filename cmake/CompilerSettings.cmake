# Warnings and sanitizer flags in one place; every target of the project links this.
add_library(tollory_compiler_settings INTERFACE)
target_compile_options(tollory_compiler_settings INTERFACE -Wall -Wextra -Wpedantic)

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
