#pragma once

// The routing tasks' own failure messages (code -1, no details). Callers and
// the QML types match on these texts.

#include "vocabulary/latin1_literal.h"

#include <QLatin1String>

namespace VexaRuntimeQt {

inline constexpr QLatin1String no_solve_parameters_message { "No parameters provided for solve task."_latin1 };
inline constexpr QLatin1String route_parameters_error_message {
    "Unable to solve. Error processing route task parameters."_latin1
};
inline constexpr QLatin1String no_closest_facility_parameters_message {
    "No parameters provided for closest facility task."_latin1
};
inline constexpr QLatin1String no_service_area_parameters_message {
    "No parameters provided for service area task."_latin1
};

inline constexpr QLatin1String local_task_not_initialized_message { "Local route task is not initialized"_latin1 };
inline constexpr QLatin1String no_routing_parameters_message {
    "No routing parameters provided for the solve task."_latin1
};
inline constexpr QLatin1String unknown_routing_error_message { "An unknown error occurred."_latin1 };
// The solver's name of a stop given without one.
inline constexpr QLatin1String unnamed_stop_record_name { "unnamed stop"_latin1 };

} // namespace VexaRuntimeQt
