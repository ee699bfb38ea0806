/*
 * Holds one typed text; a new one is general and empty.
 */
#pragma once

#include "routing/routing_direction_enumerations.h"

#include <QString>

namespace VexaRuntimeQt {

struct Directions_string_impl
{
    DirectionsStringType type = DirectionsStringTypeGeneral;
    QString value;
};

} // namespace VexaRuntimeQt
