#pragma once

#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Envelope;
class Geometry;
class Multi_path;
class Multi_point;
class Point;
class Polygon;
class Spatial_reference;

// One evaluator per type pair answers a named relation (Relation codes) of
// the pair, the first geometry being the polygon, or the one of higher
// dimension, or the non-envelope; the caller has exchanged contains and
// within when it swapped the pair. A relation an evaluator does not list is
// false. The envelope and point pairs compute their own tolerance and answer
// empty inputs (disjoint only); the others take the caller's.

bool evaluate_envelope_envelope(
    const Envelope& a, const Envelope& b, const std::shared_ptr<Spatial_reference>& sr, int relation);
bool evaluate_point_envelope(
    const Point& a, const Envelope& b, const std::shared_ptr<Spatial_reference>& sr, int relation);
bool evaluate_point_point(const Point& a, const Point& b, const std::shared_ptr<Spatial_reference>& sr, int relation);

bool evaluate_polygon_polygon(
    const Polygon& a, const Polygon& b, int relation, Progress_tracker* progress, double tolerance);
bool evaluate_polygon_polyline(
    const Polygon& a, const Multi_path& b, int relation, Progress_tracker* progress, double tolerance);
bool evaluate_polygon_point(const Polygon& a, const Point& b, int relation, Progress_tracker* progress, double tolerance);
bool evaluate_polygon_multipoint(
    const Polygon& a, const Multi_point& b, int relation, Progress_tracker* progress, double tolerance);
bool evaluate_polygon_envelope(
    const Polygon& a, const Envelope& b, int relation, Progress_tracker* progress, double tolerance);
bool evaluate_polyline_polyline(
    const Multi_path& a, const Multi_path& b, int relation, Progress_tracker* progress, double tolerance);
bool evaluate_polyline_point(
    const Multi_path& a, const Point& b, int relation, Progress_tracker* progress, double tolerance);
bool evaluate_polyline_multipoint(
    const Multi_path& a, const Multi_point& b, int relation, Progress_tracker* progress, double tolerance);
bool evaluate_polyline_envelope(
    const Multi_path& a, const Envelope& b, int relation, Progress_tracker* progress, double tolerance);
bool evaluate_multipoint_multipoint(
    const Multi_point& a, const Multi_point& b, int relation, Progress_tracker* progress, double tolerance);
bool evaluate_multipoint_point(
    const Multi_point& a, const Point& b, int relation, Progress_tracker* progress, double tolerance);
bool evaluate_multipoint_envelope(
    const Multi_point& a, const Envelope& b, int relation, Progress_tracker* progress, double tolerance);

} // namespace Vexa_runtimecore::Geometry
