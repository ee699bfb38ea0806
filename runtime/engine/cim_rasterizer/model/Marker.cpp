/*
 * Holds what the marker kinds have in common: cloning, copying of the shared fields, anchor
 * normalising and the geometry of the extent. A kind passes its half sizes to centred_envelope,
 * which orders the corners and hands the box to turned_and_moved for rotation, offset and a final
 * finiteness check. Bad numbers are allowed to travel through the arithmetic and are caught once,
 * at the end.
 */
#include "cim_rasterizer/model/Marker.h"

#include "cim_rasterizer/model/family_copy.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

constexpr double radians_per_degree = 0.017453292519943295;

bool finite_box(const Geometry::Envelope_2D& box)
{
    return std::isfinite(box.xmin) && std::isfinite(box.ymin) && std::isfinite(box.xmax) && std::isfinite(box.ymax);
}

} // namespace

// The base answer for a kind that does not override it; the colour argument is left untouched.
bool Marker::get_single_color(std::uint32_t&) const
{
    return false;
}

std::unique_ptr<Marker> Marker::clone() const
{
    return clone_of(*this);
}

std::shared_ptr<Marker> Marker::clone_shared() const
{
    return shared_clone_of_kind(*this);
}

void Marker::normalize_anchor()
{
    if (anchorPointUnits != relative)
        return;
    // The axes are judged separately: (50, 0.5) becomes (0.5, 0.5). Exactly 1 stays 1, and an
    // unset NaN coordinate fails the comparison and stays NaN. A second call divides again what is
    // still above 1: 250 gives 2.5, then 0.025.
    if (std::fabs(anchorPoint.x) > 1)
        anchorPoint.x /= 100;
    if (std::fabs(anchorPoint.y) > 1)
        anchorPoint.y /= 100;
}

void Marker::copy_marker_to(Marker& target) const
{
    target.size = size;
    target.rotation = rotation;
    target.rotateClockwise = rotateClockwise;
    target.anchorPoint = anchorPoint;
    target.anchorPointUnits = anchorPointUnits;
    target.scaleStrokesAndFills = scaleStrokesAndFills;
    target.angleX = angleX;
    target.angleY = angleY;
    target.offsetX = offsetX;
    target.offsetY = offsetY;
    target.offsetZ = offsetZ;
    target.dominantSizeAxis3D = dominantSizeAxis3D;
    target.primitive_name = primitive_name;
    target.fixed_envelope = fixed_envelope;
}

Geometry::Envelope_2D Marker::centred_envelope(double half_width, double half_height) const
{
    Geometry::Envelope_2D box;
    // Ordering the corners lets a negative half width, as from a negative scale, still give a
    // proper box: -3 yields xmin -3 and xmax 3.
    box.xmin = std::min(-half_width, half_width);
    box.xmax = std::max(-half_width, half_width);
    box.ymin = std::min(-half_height, half_height);
    box.ymax = std::max(-half_height, half_height);
    // std::min passes a NaN first argument through: a NaN size stays NaN.
    return turned_and_moved(box);
}

Geometry::Envelope_2D Marker::turned_and_moved(Geometry::Envelope_2D box) const
{
    // An empty box has no corners to turn, so it is returned before the arithmetic touches it.
    if (box.is_empty())
        return box;
    if (rotation != 0) {
        // A positive angle in the formulas below turns from the x axis towards the y axis, so a
        // clockwise rotation is negated.
        const double a = (rotateClockwise ? -rotation : rotation) * radians_per_degree;
        const double c = std::cos(a);
        const double s = std::sin(a);
        const double xs[] = { box.xmin, box.xmax, box.xmax, box.xmin };
        const double ys[] = { box.ymin, box.ymin, box.ymax, box.ymax };
        Geometry::Envelope_2D turned;
        // Starting inside out lets the first corner set all four sides. NaN corners lose the
        // comparisons in std::min and std::max, so the infinities remain and the finiteness check
        // rejects the box. A quarter turn makes (-2, -1, 2, 1) into (-1, -2, 1, 2), up to
        // rounding.
        turned.xmin = turned.ymin = std::numeric_limits<double>::infinity();
        turned.xmax = turned.ymax = -std::numeric_limits<double>::infinity();
        for (int i = 0; i < 4; ++i) {
            const double x = xs[i] * c - ys[i] * s;
            const double y = xs[i] * s + ys[i] * c;
            turned.xmin = std::min(turned.xmin, x);
            turned.xmax = std::max(turned.xmax, x);
            turned.ymin = std::min(turned.ymin, y);
            turned.ymax = std::max(turned.ymax, y);
        }
        box = turned;
    }
    // The offset is added after the turn, so it is not rotated with the marker.
    box.xmin += offsetX;
    box.xmax += offsetX;
    box.ymin += offsetY;
    box.ymax += offsetY;
    // A NaN or infinite size, rotation or offset would hand a box with
    // garbage or infinite corners to whatever sizes bitmaps from it.
    if (!finite_box(box))
        return {};
    return box;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
