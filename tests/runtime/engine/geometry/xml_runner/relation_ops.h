#pragma once

#include "geometry/xml_runner/xml_ops.h"

// The relation ops of the peer's cases, each through the factory's
// relational operator: relate (arg3 the pattern), the eight named relations
// (equalsTopo as equals). Their answers are truth values.
Xml_op_result relation_relate(const Xml_op_call& call);
Xml_op_result relation_contains(const Xml_op_call& call);
Xml_op_result relation_within(const Xml_op_call& call);
Xml_op_result relation_equals(const Xml_op_call& call);
Xml_op_result relation_disjoint(const Xml_op_call& call);
Xml_op_result relation_intersects(const Xml_op_call& call);
Xml_op_result relation_touches(const Xml_op_call& call);
Xml_op_result relation_crosses(const Xml_op_call& call);
Xml_op_result relation_overlaps(const Xml_op_call& call);

// Where the engine answers otherwise by design.
std::optional<std::string> skip_equal_empties(const Xml_op_call& call);
