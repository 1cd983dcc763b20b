# Registers one CTest entry per GoogleTest suite of a test program instead of one
# per test, so the program starts once a suite (it forks a process per test).
# The suites are listed when CTest starts, from the program as it was last built.
# Each suite gets the ENVIRONMENT, the TIMEOUT and requires the FIXTURES.
set(QV_TEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/TestSuitesAdd.cmake)

function(qv_add_test_suites target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "ENVIRONMENT;FIXTURES" ${ARGN})
  set(program $<TARGET_FILE:${target}>)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"if(NOT EXISTS [==[${program}]==])
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
  return()
endif()
if(NOT EXISTS [==[${list_file}]==] OR NOT [==[${list_file}]==] IS_NEWER_THAN [==[${program}]==]
   OR NOT [==[${list_file}]==] IS_NEWER_THAN [==[${include_file}]==])
  set(QV_SUITES_PROGRAM [==[${program}]==])
  set(QV_SUITES_OUTPUT [==[${list_file}]==])
  set(QV_SUITES_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==])
  set(QV_SUITES_ENVIRONMENT [==[${ARG_ENVIRONMENT}]==])
  set(QV_SUITES_TIMEOUT [==[${ARG_TIMEOUT}]==])
  set(QV_SUITES_FIXTURES [==[${ARG_FIXTURES}]==])
  include([==[${QV_TEST_SUITES_SCRIPT}]==])
endif()
include([==[${list_file}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
