# The geometry peer's XML test cases, taken from Debian's source package of
# exactly the installed libgeos-dev, which scripts/install-deps keeps in its
# cache folder outside the tree (cmake/DebianSources.cmake).

include(DebianSources)

# tf_geos_xml_cases(<out var> <file>...): unpacks the named files (paths below
# the source's top folder, e.g. tests/xmltester/tests/general/TestDensify.xml)
# or whole folders (a path without the .xml suffix) into the build folder and
# sets <out var> to the folder they are below.
# Without the cached source <out var> is empty, and the configure run says so.
function(tf_geos_xml_cases out_var)
  set(${out_var} "" PARENT_SCOPE)
  tf_debian_source_folder(source_dir libgeos-dev geos-src)
  get_filename_component(debian_version "${source_dir}" NAME)
  file(GLOB tarballs "${source_dir}/geos_*.orig.tar.*")
  if(NOT tarballs)
    message(WARNING "No sources of GEOS ${debian_version} in ${source_dir}: the geometry peer's XML cases are "
      "not tested (scripts/install-deps fetches them)")
    return()
  endif()
  list(GET tarballs 0 tarball)

  set(unpacked "${CMAKE_BINARY_DIR}/geos-xml-cases/${debian_version}")
  # A folder may exist with only some of its files: a mark beside it says it
  # was unpacked whole.
  set(missing "")
  set(folders "")
  foreach(file IN LISTS ARGN)
    set(mark "${unpacked}/${file}")
    if(NOT file MATCHES "\\.xml$")
      set(mark "${unpacked}/${file}.unpacked")
      list(APPEND folders "${file}")
    endif()
    if(NOT EXISTS "${mark}")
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
    foreach(folder IN LISTS folders)
      file(TOUCH "${unpacked}/${folder}.unpacked")
    endforeach()
  endif()
  set(${out_var} "${unpacked}" PARENT_SCOPE)
endfunction()
