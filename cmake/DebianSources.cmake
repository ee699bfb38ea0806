# Debian source packages that scripts/install-deps fetches (never unpacked
# into the tree) into a cache folder outside it, one folder per package and
# installed version.

set(TALLYFORM_DEPS_CACHE "" CACHE PATH
  "Folder of the sources scripts/install-deps fetches (default: ~/.cache/tallyform)")

# tf_debian_source_folder(<out var> <binary package> <cache folder>): sets
# <out var> to <cache>/<cache folder>/<installed version of the package>, where
# install-deps puts the source package that version was built from. The
# folder may not exist yet.
function(tf_debian_source_folder out_var binary_package folder)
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
  execute_process(COMMAND "${DPKG_QUERY}" -W -f=\${Version} ${binary_package}
    OUTPUT_VARIABLE debian_version RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT debian_version)
    message(FATAL_ERROR "${binary_package} is not installed: run scripts/install-deps")
  endif()
  set(${out_var} "${cache}/${folder}/${debian_version}" PARENT_SCOPE)
endfunction()
