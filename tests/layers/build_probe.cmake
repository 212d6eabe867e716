# Builds the probe TARGET in the build tree BUILD. EXPECT=compiles: the build must succeed.
# EXPECT=unreachable: it must fail, and for the one reason that HEADER is not found.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${TARGET}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECT STREQUAL "compiles")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${HEADER} does not compile in its own layer:\n${output}")
  endif()
  return()
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "${HEADER} compiled in a layer below it")
endif()
string(REPLACE "." "\\." pattern "${HEADER}")
if(NOT output MATCHES "${pattern}: No such file or directory")
  message(FATAL_ERROR "the probe failed, but not for want of ${HEADER}:\n${output}")
endif()
message(STATUS "${HEADER} is out of reach, as it should be")
