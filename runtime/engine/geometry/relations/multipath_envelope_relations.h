#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Shared_callback_ref.h"

namespace Vexa_runtimecore::Geometry {

class Multi_path;
class Polygon;

// A polygon or polyline a against an envelope b. The envelope stands for its
// centre, its diagonal or its rectangle by its shape at t, and the question
// goes to the point, polyline or polygon relations.

bool polygon_equals_envelope(const Polygon& a, const Envelope_2D& b, double tolerance);
bool polygon_disjoint_envelope(const Polygon& a, const Envelope_2D& b, double tolerance);
bool polygon_contains_envelope(const Polygon& a, const Envelope_2D& b, double tolerance);
bool polygon_within_envelope(const Polygon& a, const Envelope_2D& b, double tolerance);
bool polygon_touches_envelope(const Polygon& a, const Envelope_2D& b, double tolerance, Progress_tracker* progress);
bool polygon_crosses_envelope(const Polygon& a, const Envelope_2D& b, double tolerance, Progress_tracker* progress);
bool polygon_overlaps_envelope(const Polygon& a, const Envelope_2D& b, double tolerance, Progress_tracker* progress);

bool polyline_equals_envelope(const Multi_path& a, const Envelope_2D& b, double tolerance);
bool polyline_disjoint_envelope(const Multi_path& a, const Envelope_2D& b, double tolerance);
bool polyline_contains_envelope(const Multi_path& a, const Envelope_2D& b, double tolerance);
bool polyline_within_envelope(const Multi_path& a, const Envelope_2D& b, double tolerance);
bool polyline_touches_envelope(const Multi_path& a, const Envelope_2D& b, double tolerance);
bool polyline_crosses_envelope(const Multi_path& a, const Envelope_2D& b, double tolerance);
bool polyline_overlaps_envelope(const Multi_path& a, const Envelope_2D& b, double tolerance);

// Some segment of a meets e within t. With curves the segments are tested
// against e's four sides, which only straight segments can be (a curve
// reached there throws Internal_error).
bool multipath_intersects_envelope(const Multi_path& a, const Envelope_2D& e, double tolerance);

} // namespace Vexa_runtimecore::Geometry
