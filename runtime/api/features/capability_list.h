#pragma once

#include <QString>

namespace VexaRuntimeQt {

// Whether a service's comma-separated capability list ("Create,Query,
// Update,Editing") names the capability, blanks around a name and letter
// case ignored. Every reading of a layer's capabilities goes through it, so
// that a table and its layer agree on what it allows.
bool lists_capability(const QString& capabilities, QLatin1String name);

} // namespace VexaRuntimeQt
