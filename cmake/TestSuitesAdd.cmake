# Run by CTest (see TestSuites.cmake): lists the suites of QV_SUITES_PROGRAM and
# writes one test per suite into QV_SUITES_OUTPUT, each with the environment
# QV_SUITES_ENVIRONMENT and QV_SUITES_TIMEOUT seconds (0: none), requiring the
# CTest fixtures QV_SUITES_FIXTURES.
execute_process(COMMAND ${QV_SUITES_PROGRAM} --gtest_list_tests
  WORKING_DIRECTORY ${QV_SUITES_DIRECTORY}
  OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${QV_SUITES_PROGRAM} failed (${result}):\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
foreach(line IN LISTS lines)
  # Suite lines start in the first column ("Suite." or "Prefix/Suite.  # TypeParam = ...").
  if(line MATCHES "^([^ #][^ ]*)\\.")
    set(suite ${CMAKE_MATCH_1})
    string(APPEND content
      "add_test([==[${suite}]==] [==[${QV_SUITES_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${QV_SUITES_DIRECTORY}]==]"
      " ENVIRONMENT [==[${QV_SUITES_ENVIRONMENT}]==]"
      " TIMEOUT [==[${QV_SUITES_TIMEOUT}]==]"
      " FIXTURES_REQUIRED [==[${QV_SUITES_FIXTURES}]==])\n")
  endif()
endforeach()
file(WRITE ${QV_SUITES_OUTPUT} "${content}")
