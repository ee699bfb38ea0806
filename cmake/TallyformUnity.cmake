# Unity builds of the engine's large areas. A cold build of the tests' folder
# is bound by its processors, and most of an engine source's compile time
# goes to parsing the headers it shares with its neighbours: compiled in
# batches, one translation unit each, the same code costs a fraction of the
# time. scripts/test and scripts/build configure with
# TALLYFORM_UNITY_BUILD=ON; a folder configured with plain cmake compiles
# file by file (an edit recompiles one file, and a compiler message names
# it), and tests/unity checks that every batched source compiles so.
#
# A target (an area's library or a test executable) opts in with
# tf_unity_build(<target>), so areas whose files are being rewritten stay
# out. In a batch the file-local names of its files (anonymous namespaces,
# static functions and variables, using-declarations, macros) share one
# scope; the lint check tests/unity finds a name two files of one batch
# define, whichever build the folder makes. A test source keeps its helpers,
# its using-directives and its cases in a namespace named after the file: the
# many test files of one executable repeat short helper names (pi, wgs84,
# read), and a using-directive at file scope would reach the files after it.
option(TALLYFORM_UNITY_BUILD "Compile the areas that opt in (tf_unity_build) in batches" OFF)
set(TALLYFORM_UNITY_BATCH_SIZE 12 CACHE STRING "Sources per unity batch")
# A test batch is mostly the headers its files share (GoogleTest's, the
# area's) and little code at -O0, so test executables take twice as many
# sources per batch: a quarter less compile time for those of more than 12.
set(TALLYFORM_UNITY_TEST_BATCH_SIZE 24 CACHE STRING "Sources per unity batch of a test executable")
# The lists are written anew at every configure: a target that is gone (two
# executables merged into one) leaves no list behind for the check to read.
file(REMOVE_RECURSE "${CMAKE_BINARY_DIR}/unity")

# tf_unity_build(<target>)
# Compiles <target> in batches when TALLYFORM_UNITY_BUILD is on, and writes
# <build>/unity/<target>.sources for the lint check either way: the source
# folder, the batch size, then the sources a batch takes, in the order CMake
# cuts them into batches. A source CMake leaves out of the batches compiles
# on its own: one with SKIP_UNITY_BUILD_INCLUSION, or with compile options,
# definitions, flags or include folders of its own (set before the call, as
# the list is read from the properties the sources have then).
function(tf_unity_build target)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(size ${TALLYFORM_UNITY_BATCH_SIZE})
  if(source_dir MATCHES "^${PROJECT_SOURCE_DIR}/tests(/|$)")
    set(size ${TALLYFORM_UNITY_TEST_BATCH_SIZE})
  endif()
  if(TALLYFORM_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES
      UNITY_BUILD ON
      UNITY_BUILD_BATCH_SIZE ${size})
  endif()
  get_target_property(sources ${target} SOURCES)
  set(batched "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$")
      continue()
    endif()
    # A generated source (a resource compiled to C++) cannot be read before
    # the build; it compiles on its own.
    get_source_file_property(generated "${source}" TARGET_DIRECTORY ${target} GENERATED)
    if(generated)
      set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    set(alone OFF)
    foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(value "${source}" TARGET_DIRECTORY ${target} ${property})
      if(value)
        set(alone ON)
      endif()
    endforeach()
    if(NOT alone)
      list(APPEND batched "${source}")
    endif()
  endforeach()
  list(JOIN batched "\n" batched)
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/unity/${target}.sources"
    CONTENT "${source_dir}\n${size}\n${batched}\n")
endfunction()
