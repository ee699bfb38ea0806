#pragma once

#include <string>

namespace Vexa_runtimecore::Geodatabase {

// Status codes of the geometry engine that the spatial SQL functions report.
inline constexpr int engine_success = 0;
inline constexpr int engine_operation_failed = -1;
inline constexpr int engine_invalid_shape = -27;
inline constexpr int engine_invalid_entity_type = -29;
inline constexpr int engine_spatial_reference_not_found = -255;
inline constexpr int engine_geometry_not_found = -268;
inline constexpr int engine_buffer_too_small = -393;
inline constexpr int engine_multiple_spatial_references = -469;
inline constexpr int engine_unknown_geometry_type = -2006;

// The text of a status code into text: 0, -65 for a null text, -66 for a
// code without a text (general codes run from 0 to -574, warnings from -1000
// to -1021; the codes this layer never produces have no text).
int engine_error_text(int code, std::string* text);

} // namespace Vexa_runtimecore::Geodatabase
