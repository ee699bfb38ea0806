#pragma once

#include "geometry/xml_runner/xml_ops.h"

// The overlay ops of the peer's cases (intersection, difference, symmetric
// difference, union), run through the factory's overlay operators. Their
// results are compared as point sets.
Xml_op_result overlay_intersection(const Xml_op_call& call);
Xml_op_result overlay_difference(const Xml_op_call& call);
Xml_op_result overlay_symmetric_difference(const Xml_op_call& call);
Xml_op_result overlay_union(const Xml_op_call& call);
// The peer's consistency test of the five overlays of two areas: true when
// the largest miss of its five area identities, over area A + area B, is
// below 1e-6 (no miss when either area is 0).
Xml_op_result overlay_area_test(const Xml_op_call& call);

// Where the engine answers otherwise by design.
std::optional<std::string> skip_unequal_dimensions(const Xml_op_call& call);
std::optional<std::string> skip_unequal_dimensions_or_one_operand(const Xml_op_call& call);
