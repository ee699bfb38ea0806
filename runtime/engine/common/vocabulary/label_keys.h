#pragma once

#include <set>
#include <string>

// Attribute keys of the label layer's graphics, and its placement threshold.
namespace Vexa_runtimecore::Common {

inline constexpr const char* label_min_scale_key = "smn"; // label shows at scales up to this (0: no limit)
inline constexpr const char* label_max_scale_key = "smx"; // … and down to this (0: no limit)
inline constexpr const char* label_flags_key = "f"; // bits 28, 29: not scale-tested; bit 30: last state
inline constexpr const char* label_nx_key = "nx";
inline constexpr const char* label_ny_key = "ny";
inline constexpr const char* label_ox_key = "ox";
inline constexpr const char* label_oy_key = "oy";
inline constexpr const char* label_mf_key = "mf";
inline constexpr const char* label_na_key = "na";
inline constexpr const char* label_oa_key = "oa";
inline constexpr const char* label_rf_key = "rf";
inline constexpr const char* label_o_key = "o";

// The two key sets, filled once at first use: {"mf", "nx", "ny", "ox", "oy"}
// and {"rf", "oa", "na"}.
const std::set<std::string>& first_label_key_set();
const std::set<std::string>& second_label_key_set();

// The cosine of 95 degrees (about -0.0871557): an angle threshold of label
// placement.
double cos_95_degrees();

} // namespace Vexa_runtimecore::Common
