# The linker of every executable, plugin and shared library. A cold build
# links some two hundred executables, most of them against the engine's static
# libraries and their debug information; GNU ld reads all of it on one thread,
# LLVM's lld (Debian's "lld", in scripts/install-deps) links the same output in
# a fraction of the time. TALLYFORM_LINKER names the linker to ask the
# compiler for (-fuse-ld=<name>: lld, mold, gold, bfd); when the compiler cannot
# use it, or with "default", the compiler's own linker stays.
set(TALLYFORM_LINKER "lld" CACHE STRING "Linker passed to the compiler as -fuse-ld=<name>, or default")
if(NOT TALLYFORM_LINKER STREQUAL "default")
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=${TALLYFORM_LINKER}" TALLYFORM_LINKER_WORKS_${TALLYFORM_LINKER})
  if(TALLYFORM_LINKER_WORKS_${TALLYFORM_LINKER})
    add_link_options("-fuse-ld=${TALLYFORM_LINKER}")
  else()
    message(STATUS "Linker ${TALLYFORM_LINKER} not usable: linking with the compiler's default")
  endif()
endif()
