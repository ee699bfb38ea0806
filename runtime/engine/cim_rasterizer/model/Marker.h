#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Cim_rasterizer {

// The small figure a marker layer draws at a point. The kinds copy only into
// their own kind and clone deeply. Lengths are points, angles degrees.
class Marker
{
public:
    enum Kind : int {
        simple = 0,
        vector = 1,
        character = 2,
        picture = 3,
    };
    enum Anchor_units : int { points = 0, relative = 1 };
    enum Size_axis_3D : int { z = 0, x = 1, y = 2 };

    Marker() = default;
    Marker(const Marker&) = delete;
    Marker& operator=(const Marker&) = delete;
    virtual ~Marker() = default;

    virtual std::unique_ptr<Marker> new_instance() const = 0;
    // The same in a shared pointer, made with its count in one allocation.
    virtual std::shared_ptr<Marker> new_shared_instance() const = 0;
    // Throws std::invalid_argument ("not a simple marker" and the like) and
    // changes nothing when the target is of another kind.
    virtual void copy_to(Marker& target) const = 0;
    virtual int marker_type() const = 0;
    virtual Geometry::Point_2D get_anchor_point() const { return anchorPoint; }
    // The extent around the placement point: the fixed envelope when set,
    // else the kind's box turned by `rotation` and moved by the offset. A
    // size, rotation or offset that is not finite gives the empty envelope.
    virtual Geometry::Envelope_2D query_envelope() const = 0;
    virtual double get_scale_factor() const { return 1; }
    // Whether the marker is drawn in one colour, and which.
    virtual bool get_single_color(std::uint32_t& color) const;

    std::unique_ptr<Marker> clone() const;
    // The clone for a shared holder: one allocation for marker and count.
    std::shared_ptr<Marker> clone_shared() const;
    // A relative anchor given in percent becomes a fraction: coordinates of
    // absolute value above 1 are divided by 100.
    void normalize_anchor();

    double size = 0;
    double rotation = 0;
    bool rotateClockwise = true;
    Geometry::Point_2D anchorPoint { std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::quiet_NaN() };
    int anchorPointUnits = points;
    bool scaleStrokesAndFills = false;
    int dominantSizeAxis3D = z;
    double angleX = 0;
    double angleY = 0;
    double offsetX = 0;
    double offsetY = 0;
    double offsetZ = 0;
    std::string primitive_name;
    Geometry::Envelope_2D fixed_envelope;

protected:
    // The common fields.
    void copy_marker_to(Marker& target) const;
    // The box (−half_width, −half_height, half_width, half_height), ordered,
    // then turned and moved; for the fixed envelope see query_envelope.
    Geometry::Envelope_2D centred_envelope(double half_width, double half_height) const;
    // Turns and moves a box around the placement point.
    Geometry::Envelope_2D turned_and_moved(Geometry::Envelope_2D box) const;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
