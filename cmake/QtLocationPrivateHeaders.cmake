# Qt Location's private headers (QtLocation/private/...), which Debian ships
# in no binary package. scripts/install-deps fetches Debian's source package
# of exactly the installed Qt Location into a cache folder outside the tree;
# this step unpacks its forwarding headers and the sources they point to into
# the build folder.

include(DebianSources)

# tf_qtlocation_private_headers(<out var>): sets <out var> to the include
# folders that give the QtLocation/private and QtPositioning/private layout.
function(tf_qtlocation_private_headers out_var)
  tf_debian_source_folder(source_dir libqt5location5 qtlocation-src)
  get_filename_component(debian_version "${source_dir}" NAME)
  get_filename_component(versions_dir "${source_dir}" DIRECTORY)
  set(qt_version "${Qt5Location_VERSION}")

  file(GLOB tarballs "${source_dir}/qtlocation-opensource-src_*.orig.tar.*")
  if(NOT tarballs)
    file(GLOB cached LIST_DIRECTORIES true RELATIVE "${versions_dir}" "${versions_dir}/*")
    if(cached)
      message(FATAL_ERROR "Qt Location ${debian_version} is installed, but the cached sources are of "
        "version ${cached} (${versions_dir}): run scripts/install-deps")
    endif()
    message(FATAL_ERROR "No sources of Qt Location ${debian_version} in ${versions_dir}: "
      "run scripts/install-deps")
  endif()
  list(GET tarballs 0 tarball)

  # The upstream version in the file name must be the one CMake found.
  get_filename_component(tarball_name "${tarball}" NAME)
  string(REGEX REPLACE "^qtlocation-opensource-src_([0-9.]+).*$" "\\1" source_version "${tarball_name}")
  if(NOT source_version VERSION_EQUAL qt_version)
    message(FATAL_ERROR "Qt Location ${qt_version} is installed, but the cached sources are of "
      "version ${source_version} (${tarball}): run scripts/install-deps")
  endif()

  set(unpacked "${CMAKE_BINARY_DIR}/qtlocation-private/${debian_version}")
  set(top "qtlocation-everywhere-src-${source_version}")
  if(NOT EXISTS "${unpacked}/${top}/include/QtLocation/${qt_version}")
    file(MAKE_DIRECTORY "${unpacked}")
    execute_process(
      COMMAND tar -xf "${tarball}" --wildcards
              "${top}/include/*" "${top}/src/location/*" "${top}/src/positioning/*"
      WORKING_DIRECTORY "${unpacked}"
      RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT EXISTS "${unpacked}/${top}/include/QtLocation/${qt_version}")
      message(FATAL_ERROR "Could not unpack Qt Location's private headers from ${tarball}")
    endif()
  endif()
  set(${out_var}
    "${unpacked}/${top}/include/QtLocation/${qt_version}"
    "${unpacked}/${top}/include/QtPositioning/${qt_version}"
    PARENT_SCOPE)
endfunction()
