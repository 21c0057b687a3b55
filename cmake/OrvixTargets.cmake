# Shared helpers for module, test and benchmark targets.

# orvix_module(NAME SOURCES ... [QT] LIBS ...)
# A static library named orvix_<NAME>. QT turns on moc for the target.
function(orvix_module name)
  cmake_parse_arguments(M "QT" "" "SOURCES;LIBS" ${ARGN})
  add_library(orvix_${name} STATIC ${M_SOURCES})
  target_include_directories(orvix_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(orvix_${name} PUBLIC ${M_LIBS})
  if(M_QT)
    set_target_properties(orvix_${name} PROPERTIES AUTOMOC ON)
  endif()
endfunction()

# orvix_test(NAME SOURCES ... LIBS ... [GUI] [DATABASE] [TIMEOUT n])
# A GoogleTest (or Qt Test, with QTEST) executable registered with CTest.
# GUI tests run on the offscreen platform; DATABASE tests get the label "database".
function(orvix_test name)
  cmake_parse_arguments(T "GUI;DATABASE;QTEST" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  if(T_QTEST)
    target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set(env "QT_QPA_PLATFORM=offscreen;ORVIX_BIN_DIR=${CMAKE_BINARY_DIR}/bin;LC_ALL=C.UTF-8")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  if(T_DATABASE)
    set_tests_properties(${name} PROPERTIES LABELS database RESOURCE_LOCK firebird)
  endif()
  if(T_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  else()
    set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  endif()
endfunction()
