# cmake -DQMLPLUGINDUMP=<tool> -DURI=<module> -DBIN_DIR=<build>/bin -DOUTPUT=<plugins.qmltypes>
#       -DSCRATCH=<folder> -P qml_types.cmake
# Writes the module's type description for QML tooling (Qt Creator's
# completion) with qmlplugindump, from the build folder's bin/qml. The plugin
# runs headless with a scratch home, so the dump touches no user's files. The
# tool makes an object of every creatable type, in its first state, to find
# the types its properties hand out: a type that cannot stand that fails the
# build here. The tool finds the modules the module imports (its QML files'
# imports, by qmlimportscanner, and QtQuick 2.0 always) and names them as its
# dependencies, so the file describes the module's own types and leaves Qt's
# (QQuickItem and the rest) to Qt's own files, as Qt's modules do; every
# module imported is loaded (scripts/install-deps installs them). The file is
# replaced only by a whole dump.
file(MAKE_DIRECTORY "${SCRATCH}/home" "${SCRATCH}/runtime")
file(CHMOD "${SCRATCH}/runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{HOME} "${SCRATCH}/home")
set(ENV{XDG_RUNTIME_DIR} "${SCRATCH}/runtime")
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{QT_QUICK_BACKEND} software)
# The web view module starts Qt WebEngine's context when it loads, whose
# sandbox refuses to start as root (a build in a container); no page is
# shown by a dump.
set(ENV{QTWEBENGINE_DISABLE_SANDBOX} 1)
set(ENV{QT_LOGGING_RULES} "*.debug=false")
execute_process(
  COMMAND "${QMLPLUGINDUMP}" "${URI}" 1.0 qml
  WORKING_DIRECTORY "${BIN_DIR}"
  OUTPUT_FILE "${OUTPUT}.part"
  ERROR_FILE "${SCRATCH}/qmlplugindump.log"
  RESULT_VARIABLE result)
file(SIZE "${OUTPUT}.part" size)
if(NOT result EQUAL 0 OR size EQUAL 0)
  file(REMOVE "${OUTPUT}.part")
  file(READ "${SCRATCH}/qmlplugindump.log" log)
  message(FATAL_ERROR "qmlplugindump of ${URI} failed (${result}):\n${log}")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
