# Warnings and sanitizers live in one INTERFACE target that every other target links, so a
# build configuration changes them in one place.
add_library(lyr_options INTERFACE)
target_compile_options(lyr_options INTERFACE -Wall -Wextra)
if(LYR_WERROR)
  target_compile_options(lyr_options INTERFACE -Werror)
endif()

if(LYR_SANITIZE)
  set(_lyr_san -fsanitize=${LYR_SANITIZE} -fno-omit-frame-pointer)
  if(LYR_SANITIZE MATCHES "undefined")
    # A report must fail the test, not scroll past.
    list(APPEND _lyr_san -fno-sanitize-recover=undefined)
  endif()
  target_compile_options(lyr_options INTERFACE ${_lyr_san})
  target_link_options(lyr_options INTERFACE ${_lyr_san})
endif()

# The fuzz build instruments every library for libFuzzer's coverage feedback; only the fuzz
# targets link libFuzzer's main (tests/fuzz).
if(LYR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LYR_FUZZ needs clang's libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++ (Debian: clang)")
  endif()
  if(LYR_SANITIZE)
    message(FATAL_ERROR "LYR_FUZZ brings its own sanitizers (address,undefined); leave LYR_SANITIZE empty")
  endif()
  if(NOT LYR_BUILD_TESTS)
    message(FATAL_ERROR "LYR_FUZZ needs LYR_BUILD_TESTS: the fuzz targets link the libraries the tests use")
  endif()
  target_compile_options(lyr_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(lyr_options INTERFACE -fsanitize=address,undefined)
endif()
