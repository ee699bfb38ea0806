/*
 * Copies, measures and colours a marker built from parallel lists, where a geometry and its symbol
 * share an index. The extent is found by measuring each pair, then passing the union through the
 * frame centre, the scale factor and the anchor, in that order.
 */
#include "cim_rasterizer/model/Vector_marker.h"

#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/family_copy.h"
#include "cim_rasterizer/model/indexed_list.h"
#include "cim_rasterizer/model/symbol_envelope_measure.h"
#include "cim_rasterizer/model/symbol_single_color.h"
#include "geometry/model/Geometry.h"

#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

void Vector_marker::copy_to(Marker& target) const
{
    auto& to = target_of_kind<Vector_marker>(target, target.marker_type(), vector, "not a vector marker");
    copy_marker_to(to);
    // Null entries are copied as null instead of being dropped, so that each geometry keeps the
    // index of its symbol.
    for (const auto& geometry : geometries_)
        to.geometries_.push_back(geometry ? std::shared_ptr<Geometry::Geometry>(geometry->clone()) : nullptr);
    for (const auto& symbol : symbols_)
        to.symbols_.push_back(shared_clone(symbol));
    to.frame = frame;
}

double Vector_marker::get_scale_factor() const
{
    if (frame.is_empty())
        return 1;
    const double height = frame.ymax - frame.ymin;
    // A frame 20 high drawn at size 40 gives 2.
    if (size != 0 && height != 0)
        return size / height;
    return 1;
}

Geometry::Point_2D Vector_marker::get_anchor_point() const
{
    // NaN in either coordinate stands for no anchor. Without a frame the NaN is returned as it is,
    // and query_envelope then skips its anchor step.
    if (std::isnan(anchorPoint.x) || std::isnan(anchorPoint.y)) {
        if (!frame.is_empty())
            return { -(frame.xmin + frame.xmax) / 2, -(frame.ymin + frame.ymax) / 2 };
        return anchorPoint;
    }
    // With a frame of 10 by 20 and size 40, the relative anchor (0.5, -0.5) becomes (10, -20).
    if (anchorPointUnits == relative && !frame.is_empty())
        return { anchorPoint.x * (frame.xmax - frame.xmin) * get_scale_factor(), anchorPoint.y * size };
    return anchorPoint;
}

Geometry::Envelope_2D Vector_marker::query_envelope() const
{
    // A fixed envelope wins over measuring; the tiles made in layer preparation rely on this to
    // report exactly one period.
    if (!fixed_envelope.is_empty())
        return fixed_envelope;
    const double k = get_scale_factor();
    if (geometries_.size() != symbols_.size())
        return {};
    Geometry::Envelope_2D box;
    for (std::size_t i = 0; i < geometries_.size(); ++i) {
        if (geometries_[i] && symbols_[i])
            box.merge(measure_symbol_envelope(*symbols_[i], *geometries_[i]));
    }
    if (box.is_empty())
        return box;
    // Centring comes before scaling, so the drawing grows around the frame centre: x from 2 to 8
    // in a frame from 0 to 10 becomes -3 to 3, and -6 to 6 at scale 2.
    if (!frame.is_empty()) {
        const auto centre = frame.get_center();
        box.xmin -= centre.x;
        box.xmax -= centre.x;
        box.ymin -= centre.y;
        box.ymax -= centre.y;
    }
    if (k != 1) {
        if (k < 0)
            return {};
        box.xmin *= k;
        box.ymin *= k;
        box.xmax *= k;
        box.ymax *= k;
    }
    const auto anchor = get_anchor_point();
    if (!std::isnan(anchor.x) && !std::isnan(anchor.y)) {
        box.xmin -= anchor.x;
        box.xmax -= anchor.x;
        box.ymin -= anchor.y;
        box.ymax -= anchor.y;
    }
    return turned_and_moved(box);
}

bool Vector_marker::get_single_color(std::uint32_t& color) const
{
    bool found = false;
    std::uint32_t first = 0;
    for (const auto& symbol : symbols_) {
        std::uint32_t graphic_color = 0;
        // A null symbol, or one without a single colour, is passed over and does not decide the
        // result.
        if (!symbol || !get_symbol_single_color(*symbol, graphic_color))
            continue;
        if (!found) {
            found = true;
            first = graphic_color;
        } else if (graphic_color != first) {
            return false;
        }
    }
    // The caller's colour is written only on success; two differing colours or no colour at all
    // leave it untouched.
    if (found)
        color = first;
    return found;
}

std::shared_ptr<Geometry::Geometry> Vector_marker::get_geometry(std::size_t index) const
{
    return checked_at(geometries_, index, "geometry index out of range");
}

std::shared_ptr<Symbol> Vector_marker::get_symbol(std::size_t index) const
{
    return checked_at(symbols_, index, "symbol index out of range");
}

// Adding both halves in one call keeps the two lists equally long, which query_envelope requires
// before it pairs them.
void Vector_marker::add_graphic(std::shared_ptr<Geometry::Geometry> geometry, std::shared_ptr<Symbol> symbol)
{
    geometries_.push_back(std::move(geometry));
    symbols_.push_back(std::move(symbol));
}

} // namespace Vexa_runtimecore::Cim_rasterizer
