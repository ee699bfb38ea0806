#pragma once

// Name lists the runtime singleton and the QML layer work through when they
// create objects or set their first properties.

#include <QStringList>

namespace VexaRuntimeQt {

// Type names that createObject turns into a renderer instead of compiling QML.
const QStringList& renderer_type_names();

// Modules imported, in this order, by the QML text that createObject compiles.
const QStringList& qml_import_list();

// Properties a layer takes from its initial property map, in the order set.
const QStringList& layer_initial_property_names();

} // namespace VexaRuntimeQt
