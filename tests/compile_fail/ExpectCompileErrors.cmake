# cmake -DBUILD_DIR=<build> -DPREFIX=<target prefix> -DCASES=<n> -P ExpectCompileErrors.cmake
# Builds <prefix>0 .. <prefix><n>: case 0 must compile, each other case must fail, and its error
# must show the line marked "wrong-case-<i>" (so an unrelated error does not pass for it).
function(build_case case result log)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${PREFIX}${case}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${rc} PARENT_SCOPE)
  set(${log} "${out}" PARENT_SCOPE)
endfunction()

build_case(0 rc log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the correct use of the keys does not compile:\n${log}")
endif()
foreach(case RANGE 1 ${CASES})
  build_case(${case} rc log)
  if(rc EQUAL 0)
    message(FATAL_ERROR "case ${case} compiled but must not")
  endif()
  string(FIND "${log}" "wrong-case-${case}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "case ${case} failed, but not on its marked line:\n${log}")
  endif()
  message(STATUS "case ${case} refused as expected")
endforeach()
