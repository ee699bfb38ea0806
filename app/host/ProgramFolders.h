#pragma once

#include <QStringList>

// The folders the program loads its QML modules and Qt plugins from: beside
// itself in a build folder ("qml", "plugins"), and where `cmake --install`
// put them relative to the program (TALLYFORM_QML_FROM_PROGRAM,
// TALLYFORM_PLUGINS_FROM_PROGRAM). Only folders that exist are named.
namespace ProgramFolders {
QStringList qmlImportFolders(const QString& programFolder);
QStringList pluginFolders(const QString& programFolder);
} // namespace ProgramFolders
