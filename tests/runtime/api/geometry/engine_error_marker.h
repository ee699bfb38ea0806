#pragma once

// The geometry engine's last error, read case by case: a message no case
// writes is left in the slot before each case, so that a case which leaves
// the slot as it was still answers it.

#include "geometry/Geometry.h"
#include "geometry/GeometryEngine.h"

#include <QString>

namespace engine_error_marker {

inline const QString marker = QStringLiteral("The input geometry cannot be empty.");

inline void leave_marker()
{
    VexaRuntimeQt::GeometryEngine::clearError();
    VexaRuntimeQt::GeometryEngine::densify(VexaRuntimeQt::Geometry(), 1);
}

// The last error, and the marker left again.
inline QString message()
{
    const QString text = VexaRuntimeQt::GeometryEngine::lastError(true);
    leave_marker();
    return text;
}

} // namespace engine_error_marker
