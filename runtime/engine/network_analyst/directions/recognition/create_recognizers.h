#pragma once

#include "network_analyst/directions/config/Directions_style_config.h"
#include "network_analyst/directions/recognition/Maneuver_recognizer.h"
#include "network_analyst/directions/rules/Rule_evaluator_base.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

using Typed_recognizers = std::vector<std::pair<Recognizer_type, std::shared_ptr<Maneuver_recognizer>>>;

// The recognizers of a style's recognition entries, in their order, with
// rules compiled against the evaluators. Distances are miles, converted to
// the network length units ("Unsupported conversion" for units that are no
// lengths). An entry that lacks what its recognizer needs (a sequence
// without a road class name, a fork without its fact, a U-turn without its
// fact or thresholds, a turn or event without a rule) gives none; a
// complex turn without "Origin" or with an empty rule fails the whole list.
Typed_recognizers create_recognizers(
    const std::vector<Recognizer_config>& entries, const Evaluator_list& evaluators, std::int32_t length_units);

// The longest leading decimal number of the text (blanks, sign, digits,
// fraction, exponent), 0 when it starts with none; past the largest double
// it is infinite.
double leading_number(std::string_view text);

} // namespace Vexa_runtimecore::Network_analyst
