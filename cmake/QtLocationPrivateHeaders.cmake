# Qt Location's private headers (QtLocation/private/...), which Debian ships
# in no binary package. scripts/install-deps fetches Debian's source package
# of exactly the installed Qt Location into a cache folder outside the tree;
# this step unpacks its forwarding headers and the sources they point to into
# the build folder.

set(TALLYFORM_DEPS_CACHE "" CACHE PATH
  "Folder of the sources scripts/install-deps fetches (default: ~/.cache/tallyform)")

# tf_qtlocation_private_headers(<out var>): sets <out var> to the include
# folders that give the QtLocation/private and QtPositioning/private layout.
function(tf_qtlocation_private_headers out_var)
  set(cache "${TALLYFORM_DEPS_CACHE}")
  if(NOT cache)
    if(DEFINED ENV{TALLYFORM_DEPS_CACHE})
      set(cache "$ENV{TALLYFORM_DEPS_CACHE}")
    elseif(DEFINED ENV{XDG_CACHE_HOME})
      set(cache "$ENV{XDG_CACHE_HOME}/tallyform")
    else()
      set(cache "$ENV{HOME}/.cache/tallyform")
    endif()
  endif()

  find_program(DPKG_QUERY dpkg-query REQUIRED)
  execute_process(COMMAND "${DPKG_QUERY}" -W -f=\${Version} libqt5location5
    OUTPUT_VARIABLE debian_version RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT debian_version)
    message(FATAL_ERROR "libqt5location5 is not installed: run scripts/install-deps")
  endif()
  set(qt_version "${Qt5Location_VERSION}")

  file(GLOB tarballs "${cache}/qtlocation-src/${debian_version}/qtlocation-opensource-src_*.orig.tar.*")
  if(NOT tarballs)
    file(GLOB cached LIST_DIRECTORIES true RELATIVE "${cache}/qtlocation-src" "${cache}/qtlocation-src/*")
    if(cached)
      message(FATAL_ERROR "Qt Location ${debian_version} is installed, but the cached sources are of "
        "version ${cached} (${cache}/qtlocation-src): run scripts/install-deps")
    endif()
    message(FATAL_ERROR "No sources of Qt Location ${debian_version} in ${cache}/qtlocation-src: "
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
