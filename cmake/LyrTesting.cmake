# lyr_add_test(<name> SOURCES <files...> [LIBS <targets...>] [LABELS <labels...>] [GTEST]
#              [WRAPPER <program>] [DRIVERS <names>] [SIM_STATE keep|off])
#
# Builds one test executable and registers it with CTest. Every test runs with the offscreen Qt
# platform, a private HOME / XDG directory tree of its own (so settings and camera locks never leak
# between tests or into the developer's account) and a fixed locale.
# GTEST links GoogleTest's main; otherwise the sources bring their own (Qt Test's QTEST_MAIN).
# The test and its executable target share the name, so a list of tests is a list of targets to
# build (scripts/test builds the ThreadSanitizer tests that way).
# WRAPPER runs the test through that program (for example in a private network namespace).
# Tests run with the simulated cameras only (LYR_DRIVERS=sim), so that no test looks for real
# cameras on the machine's network; DRIVERS names other drivers.
# Simulated cameras keep no values between processes or SDK starts in tests (LYR_SIM_STATE=off),
# so that one test's settings never reach the next; SIM_STATE keep lets a test check the keeping.
function(lyr_add_test name)
  cmake_parse_arguments(ARG "GTEST" "TIMEOUT;WRAPPER;DRIVERS;SIM_STATE" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE lyr_options ${ARG_LIBS})
  if(ARG_GTEST)
    find_package(GTest REQUIRED)
    target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)

  set(home ${CMAKE_BINARY_DIR}/tests/home/${name})
  file(MAKE_DIRECTORY ${home}/.config ${home}/runtime)
  # Qt refuses a runtime directory that others can read.
  file(CHMOD ${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

  # Qt is not built with ThreadSanitizer, so the tool cannot see the locks Qt takes inside its own
  # code. In the tests that run Qt it therefore ignores the memory accesses that uninstrumented
  # libraries make through its interceptors (allocations, copies, waits inside Qt), which would
  # otherwise read as races on Qt's own data; every access our code makes stays checked. The plain
  # C++ tests check everything.
  set(tsan_options halt_on_error=1:second_deadlock_stack=1)
  if(NOT ARG_GTEST)
    string(APPEND tsan_options :ignore_noninstrumented_modules=1)
  endif()

  add_test(NAME ${name} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:${name}>)
  if(NOT ARG_DRIVERS)
    set(ARG_DRIVERS sim)
  endif()
  if(NOT ARG_SIM_STATE)
    set(ARG_SIM_STATE off)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS "${ARG_LABELS}"
    TIMEOUT ${ARG_TIMEOUT}
    WORKING_DIRECTORY ${home}
    ENVIRONMENT "LYR_DRIVERS=${ARG_DRIVERS};LYR_SIM_STATE=${ARG_SIM_STATE};QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_RUNTIME_DIR=${home}/runtime;LC_ALL=C.UTF-8;LANG=C.UTF-8;LANGUAGE=;TZ=UTC;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1;ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1;TSAN_OPTIONS=${tsan_options}")
endfunction()
