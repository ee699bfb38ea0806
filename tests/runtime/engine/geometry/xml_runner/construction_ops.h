#pragma once

#include "geometry/xml_runner/xml_ops.h"

// The construction and simplicity ops of the peer's cases, through the
// operator factory and the buffer body: buffer (arg2 the distance, arg3 the
// segments per quadrant, 8 by default), convexhull (compared as a point
// set) and isSimple (the OGC rules).
Xml_op_result construction_buffer(const Xml_op_call& call);
Xml_op_result construction_convex_hull(const Xml_op_call& call);
Xml_op_result construction_is_simple(const Xml_op_call& call);
// Where the engine has no such buffer, or answers otherwise by design.
std::optional<std::string> skip_buffer(const Xml_op_call& call);
std::optional<std::string> skip_is_simple(const Xml_op_call& call);
