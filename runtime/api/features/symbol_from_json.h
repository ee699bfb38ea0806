#pragma once

#include "symbology/Symbol.h"

#include <QString>

namespace VexaRuntimeQt {

// The symbol of a JSON symbol object, of the class its "type" names ignoring
// case ("vexaPMS", "vexaSLS", "vexaSFS", "vexaSMS", "CIM" and the engine's
// own multi-layer name, "vexaTS"), read as far as its reader got; an empty
// symbol for any other type. Never throws.
Symbol symbol_from_json(const QString& json);

} // namespace VexaRuntimeQt
