# auralon_add_test(<name> SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS label])
# One GoogleTest executable; every TEST becomes its own CTest case. Tests find their fixtures through
# AURALON_TEST_DATA and the built programs through AURALON_BIN_DIR; widget tests run offscreen.
function(auralon_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    AURALON_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    AURALON_BIN_DIR="${PROJECT_BINARY_DIR}/apps")
  set(props ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
  # Discovered tests carry one label (a list does not survive the discovery script). The sanitizer
  # run leaves out every label that contains "no-asan", e.g. "audio-server-no-asan".
  list(LENGTH T_LABELS nlabels)
  if(nlabels GREATER 1)
    message(FATAL_ERROR "auralon_add_test(${name}): give one label; combine words with '-' instead")
  elseif(nlabels EQUAL 1)
    list(APPEND props LABELS ${T_LABELS})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${props})
endfunction()
