# Where `cmake --install` puts each deliverable. Every folder is relative to
# the prefix, so an installed tree can be moved as a whole; the QML and plugin
# folders may name the system's own (for example
# -DTALLYFORM_QML_INSTALL_DIR=/usr/lib/x86_64-linux-gnu/qt5/qml), which Qt
# searches without being told.
include(GNUInstallDirs)

set(TALLYFORM_QML_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/qml" CACHE PATH
  "Folder of the installed QML modules (Qt's layout: <dir>/Terrix/Velkit/...)")
set(TALLYFORM_QT_PLUGIN_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/qt5/plugins" CACHE PATH
  "Folder of the installed Qt plugins (the map provider goes to <dir>/geoservices)")
set(TALLYFORM_CMAKE_PACKAGE_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/TallyformRuntime" CACHE PATH
  "Folder of the installed CMake package of the runtime's C++ API")

# The path from the program's folder to an installed folder, for the program
# to find what it loads when it is not in a build folder; empty when the
# folder is absolute (one of Qt's own, which Qt searches anyway).
function(tf_path_from_program out_var folder)
  if(IS_ABSOLUTE "${folder}")
    set(${out_var} "" PARENT_SCOPE)
  else()
    file(RELATIVE_PATH path "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${folder}")
    set(${out_var} "${path}" PARENT_SCOPE)
  endif()
endfunction()

# tf_install_public_headers(<source folder> <destination>)
# Installs the headers a user of a library includes: every header named as a
# class (CamelCase, no underscore) and, since those include a few helpers of
# their own, every header they include from the same folder, transitively.
# The folders below <source folder> are kept, so the rooted includes
# ("geometry/Point.h") work from <destination>.
function(tf_install_public_headers source_dir destination)
  file(GLOB_RECURSE headers RELATIVE "${source_dir}" CONFIGURE_DEPENDS "${source_dir}/*.h")
  set(pending "")
  foreach(header IN LISTS headers)
    get_filename_component(name "${header}" NAME)
    if(name MATCHES "^[A-Z][A-Za-z0-9]*\\.h$")
      list(APPEND pending "${header}")
    endif()
  endforeach()
  set(public "")
  while(pending)
    list(POP_FRONT pending header)
    if(header IN_LIST public)
      continue()
    endif()
    list(APPEND public "${header}")
    file(STRINGS "${source_dir}/${header}" includes REGEX "^#include \"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      if(EXISTS "${source_dir}/${included}" AND NOT included IN_LIST public)
        list(APPEND pending "${included}")
      endif()
    endforeach()
  endwhile()
  foreach(header IN LISTS public)
    get_filename_component(folder "${header}" DIRECTORY)
    install(FILES "${source_dir}/${header}" DESTINATION "${destination}/${folder}" COMPONENT runtime_dev)
  endforeach()
endfunction()

# tf_link_runtime_library_rpath(<target> <build folder> <install folder>)
# A plugin that links libTallyformRuntime finds it relative to its own file,
# from the build folder (lib/ beside bin/) and from an installed prefix
# (CMAKE_INSTALL_LIBDIR), wherever either is moved: the build's bin/qml is
# installed as it is (its files copied, their RPATH unchanged), so the one
# file carries both paths. An absolute install folder (one of Qt's own) is
# taken against the prefix the build was configured with.
function(tf_link_runtime_library_rpath target build_folder install_folder)
  set(library_folder "${CMAKE_INSTALL_LIBDIR}")
  if(NOT IS_ABSOLUTE "${install_folder}")
    set(install_folder "${CMAKE_INSTALL_PREFIX}/${install_folder}")
  endif()
  if(NOT IS_ABSOLUTE "${library_folder}")
    set(library_folder "${CMAKE_INSTALL_PREFIX}/${library_folder}")
  endif()
  file(RELATIVE_PATH from_install "${install_folder}" "${library_folder}")
  file(RELATIVE_PATH from_build "${build_folder}" "${CMAKE_BINARY_DIR}/lib")
  set_target_properties(${target} PROPERTIES
    BUILD_RPATH_USE_ORIGIN ON
    BUILD_RPATH "$ORIGIN/${from_build};$ORIGIN/${from_install}")
endfunction()
