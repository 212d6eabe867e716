# Warnings and sanitizer flags in one place; every target of the project links this.
add_library(tollory_compiler_settings INTERFACE)
target_compile_options(tollory_compiler_settings INTERFACE -Wall -Wextra -Wpedantic)
target_include_directories(tollory_compiler_settings INTERFACE ${PROJECT_SOURCE_DIR})

if(TOLLORY_SANITIZE)
  target_compile_options(tollory_compiler_settings INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tollory_compiler_settings INTERFACE -fsanitize=address,undefined)
endif()
