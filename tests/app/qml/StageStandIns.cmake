# Puts the stand-ins of neighbours not built yet into the staged copy of the
# program's QML: every file of STANDINS whose real file does not exist in
# REAL_QML is copied to the same place in STAGE_QML, and a QML file is also
# listed in its folder's qmldir there, as the real file would be.
# Usage: cmake -DSTANDINS=<dir> -DREAL_QML=<dir> -DSTAGE_QML=<dir> -P StageStandIns.cmake
file(GLOB_RECURSE standins RELATIVE "${STANDINS}" "${STANDINS}/*")
foreach(standin IN LISTS standins)
  if(EXISTS "${REAL_QML}/${standin}")
    continue()
  endif()
  get_filename_component(folder "${STAGE_QML}/${standin}" DIRECTORY)
  file(COPY "${STANDINS}/${standin}" DESTINATION "${folder}")
  get_filename_component(extension "${standin}" LAST_EXT)
  if(extension STREQUAL ".qml" AND EXISTS "${folder}/qmldir")
    get_filename_component(type "${standin}" NAME_WE)
    file(APPEND "${folder}/qmldir" "${type} 1.0 ${type}.qml\n")
  endif()
endforeach()
