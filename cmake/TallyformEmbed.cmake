# Texts compiled into Qt-free libraries (the engine has no rcc): each file's
# bytes become a constant character array, regenerated whenever the file
# changes.

set(TALLYFORM_EMBED_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/embed_texts.cmake")

# tf_embed_texts(<out_var> NAME <name> NAMESPACE <namespace> FILES <identifier>=<file> ...)
# Writes <build folder>/<name>.cpp defining, in NAMESPACE, for every entry
#   extern const char <identifier>[];            the file's bytes and a NUL
#   extern const std::size_t <identifier>_size;  the number of bytes
# both constant-initialised; sets <out_var> to the source to compile.
#
# tf_embed_texts(<out_var> NAME <name> NAMESPACE <namespace> TABLE <table> FILES <key>=<file> ...)
# The same for a set of files found rather than named one by one, as a table
# in entry order:
#   extern const std::size_t <table>_count;
#   extern const char* const <table>_keys[];     each entry's key
#   extern const char* const <table>_texts[];    its bytes and a NUL
#   extern const std::size_t <table>_sizes[];    the number of bytes
function(tf_embed_texts out_var)
  cmake_parse_arguments(ARG "" "NAME;NAMESPACE;TABLE" "FILES" ${ARGN})
  set(cpp "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}.cpp")
  set(depends "")
  foreach(entry IN LISTS ARG_FILES)
    string(FIND "${entry}" "=" eq)
    math(EXPR start "${eq} + 1")
    string(SUBSTRING "${entry}" ${start} -1 path)
    list(APPEND depends "${path}")
  endforeach()
  list(JOIN ARG_FILES ";" entries)
  add_custom_command(
    OUTPUT "${cpp}"
    COMMAND "${CMAKE_COMMAND}" "-DOUTPUT=${cpp}" "-DNAMESPACE=${ARG_NAMESPACE}" "-DENTRIES=${entries}"
            "-DTABLE=${ARG_TABLE}"
            -P "${TALLYFORM_EMBED_SCRIPT}"
    DEPENDS ${depends} "${TALLYFORM_EMBED_SCRIPT}"
    COMMENT "Embedding texts ${ARG_NAME}"
    VERBATIM)
  set(${out_var} "${cpp}" PARENT_SCOPE)
endfunction()
