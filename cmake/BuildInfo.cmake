# The application's title and version reach the code as a generated header.
set(TOLLORY_APP_TITLE "Tollory Shoes System")
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_info.h.in
  ${CMAKE_BINARY_DIR}/generated/build_info.h @ONLY)
add_library(tollory_build_info INTERFACE)
target_include_directories(tollory_build_info INTERFACE ${CMAKE_BINARY_DIR}/generated)
