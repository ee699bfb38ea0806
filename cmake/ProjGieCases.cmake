# The projection peer's ".gie" test files, taken from Debian's source package
# of exactly the installed libproj-dev, which scripts/install-deps keeps in its
# cache folder outside the tree (cmake/DebianSources.cmake).

include(DebianSources)

# tf_proj_gie_cases(<out var> <file>...): unpacks the named files (paths below
# the source's top folder, e.g. test/gie/builtins.gie) into the build folder
# and sets <out var> to the folder they are below. Without the cached source
# <out var> is empty, and the configure run says so.
function(tf_proj_gie_cases out_var)
  set(${out_var} "" PARENT_SCOPE)
  tf_debian_source_folder(source_dir libproj-dev proj-src)
  get_filename_component(debian_version "${source_dir}" NAME)
  file(GLOB tarballs "${source_dir}/proj_*.orig.tar.*")
  if(NOT tarballs)
    message(WARNING "No sources of PROJ ${debian_version} in ${source_dir}: its .gie cases are not tested "
      "(scripts/install-deps fetches them)")
    return()
  endif()
  list(GET tarballs 0 tarball)
  set(unpacked "${CMAKE_BINARY_DIR}/proj-gie-cases/${debian_version}")
  set(missing "")
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS "${unpacked}/${file}")
      list(APPEND missing "*/${file}")
    endif()
  endforeach()
  if(missing)
    file(MAKE_DIRECTORY "${unpacked}")
    execute_process(
      COMMAND tar -xf "${tarball}" --strip-components=1 --wildcards ${missing}
      WORKING_DIRECTORY "${unpacked}"
      RESULT_VARIABLE status)
    foreach(file IN LISTS ARGN)
      if(NOT status EQUAL 0 OR NOT EXISTS "${unpacked}/${file}")
        message(FATAL_ERROR "Could not unpack ${file} from ${tarball}")
      endif()
    endforeach()
  endif()
  set(${out_var} "${unpacked}" PARENT_SCOPE)
endfunction()
