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
