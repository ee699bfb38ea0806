#pragma once

#include "geometry/Geometry_impl.h"

#include "geometry/base/Envelope_2D.h"

namespace VexaRuntimeQt {

class Point;

// The implementation of an Envelope: an engine envelope. Without one (a
// converted value of another class) the bounds read NaN and the edits do
// nothing.
class Envelope_impl final : public Geometry_impl
{
public:
    Envelope_impl();
    explicit Envelope_impl(const SpatialReference& spatial_reference);
    // Normalised by the engine: reversed bounds swap, a NaN bound empties.
    Envelope_impl(double xmin, double ymin, double xmax, double ymax, const SpatialReference& spatial_reference);
    // Shares the engine envelope.
    Envelope_impl(
        std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry, const SpatialReference& spatial_reference);

    // impl when it is one, else null.
    static const Envelope_impl* of(const Geometry_impl* impl) { return exact_impl<Envelope_impl>(impl); }

    Envelope_impl* clone() const override;
    int dimension() const override { return 2; }
    double calculate_area_2d() const override;
    double calculate_length_2d() const override;
    Envelope query_envelope() const override;

    // (xmin, ymin, xmax, ymax); all NaN when empty.
    Vexa_runtimecore::Geometry::Envelope_2D query_bounds() const;
    void set_coords(double xmin, double ymin, double xmax, double ymax);
    void normalize();
    void offset(double dx, double dy);
    void inflate(double dx, double dy);
    // Keeps the size; nothing when empty.
    void center_at(double x, double y);
    void center_at(const Point& center, double width, double height);
    void merge_envelope(const Vexa_runtimecore::Geometry::Envelope_2D& bounds);
    void merge_point(double x, double y);
    // The common part of both; false, unchanged, when either is empty, and
    // false, emptied, when they are disjoint.
    bool intersect(const Vexa_runtimecore::Geometry::Envelope_2D& other);
    // Corner 0 (xmin, ymin), 1 (xmin, ymax), 2 (xmax, ymax), 3 (xmax, ymin)
    // with its z and m; the engine's error for another index.
    Point query_corner(int index) const;
};

} // namespace VexaRuntimeQt
