#pragma once

#include "geometry/Geometry_impl.h"

#include <QVector>

namespace VexaRuntimeQt {

class Point;

// The implementation of a Segment: an engine segment of any kind, or none.
// Without one the coordinates read 0 and the setters do nothing.
class Segment_impl : public Geometry_impl
{
public:
    Segment_impl();
    // Shares the engine segment.
    Segment_impl(
        std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry, const SpatialReference& spatial_reference);

    // impl when it is one (a Line_impl too), else null.
    static const Segment_impl* of(const Geometry_impl* impl) { return impl ? impl->as_segment() : nullptr; }

    Segment_impl* clone() const override;
    const Segment_impl* as_segment() const override { return this; }
    int dimension() const override { return 1; }
    double calculate_area_2d() const override { return 0.0; }
    double calculate_length_2d() const override;
    Envelope query_envelope() const override;
    // Crossings with the line y = value (x = value when not horizontal); a
    // plain segment answers 0 and leaves both vectors as they are.
    virtual int axis_intersection(
        bool horizontal, double value, QVector<double>& coordinates, QVector<double>& parameters) const;

    double start_x() const;
    double start_y() const;
    double end_x() const;
    double end_y() const;
    // x and y of an end; a default Point without an engine segment.
    Point start_xy() const;
    Point end_xy() const;
    // x, y and z of the start (z's default where the segment has none).
    Point start_xyz() const;
    // An end with its x, y, z and m; a default Point without an engine segment.
    Point query_start() const;
    Point query_end() const;
    void set_start_xy(const Point& p);
    // Adds z.
    void set_start_xyz(const Point& p);
    // x, y, z and m as p reports them, added to the segment; nothing for an
    // empty p.
    void set_end_xy(const Point& p);

private:
    Point query_endpoint(int index) const;
};

} // namespace VexaRuntimeQt
