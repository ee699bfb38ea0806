#pragma once

#include "geometry/xml_runner/xml_ops.h"

// The overlay ops of the peer's cases (intersection, difference, symmetric
// difference, union), run through the engine's overlay drivers and dissolve.
// Their results are compared as point sets. The drivers are called directly
// until the operator factory holds overlay operators.
Xml_op_result overlay_intersection(const Xml_op_call& call);
Xml_op_result overlay_difference(const Xml_op_call& call);
Xml_op_result overlay_symmetric_difference(const Xml_op_call& call);
Xml_op_result overlay_union(const Xml_op_call& call);

// Where the engine answers otherwise by design.
std::optional<std::string> skip_point_difference(const Xml_op_call& call);
std::optional<std::string> skip_unequal_dimensions(const Xml_op_call& call);
