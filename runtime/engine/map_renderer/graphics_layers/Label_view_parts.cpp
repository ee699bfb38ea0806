/*
 * Turns a geometry into the point and path parts that a label record holds for one view. add()
 * sorts by geometry type: points go to add_point, which moves them into the world copy the view
 * shows, while envelopes, lines and areas go to add_path one path at a time. add_path collects the
 * world copies that meet the view's boxes, checks them, and only then writes their vertices to the
 * record. The boxes and world width are read from the view once, at construction, and the record
 * is the only thing changed afterwards.
 */
#include "map_renderer/graphics_layers/Label_view_parts.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/normalize_x_to_period.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "labeling/classes/Extent.h"
#include "labeling/engine/Feature_data.h"
#include "map_renderer/display/wrap_around_helpers.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

namespace Label_view_parts_helpers {

// One path or ring of a multipath as a geometry of the same kind.
std::shared_ptr<Geometry::Geometry> single_path(const Geometry::Multi_path& source, int path)
{
    std::shared_ptr<Geometry::Multi_path> part;
    if (source.get_type() == Geometry::Geometry_type::Polygon)
        part = std::make_shared<Geometry::Polygon>();
    else
        part = std::make_shared<Geometry::Polyline>();
    part->add_path(source, path, true);
    return part;
}

bool has_curves(const Geometry::Multi_path& path)
{
    const auto* impl = static_cast<const Geometry::Multi_path_impl*>(path.get_impl());
    return impl != nullptr && impl->get_curve_count() > 0;
}

} // namespace Label_view_parts_helpers

using Geometry::Point_2D;

Label_view_parts::Label_view_parts(std::shared_ptr<const Labeling::Extent> view)
    : m_view(std::move(view))
{
    // With a null view the boxes stay empty and the world width stays 0; add() then refuses every
    // geometry before either is used.
    if (m_view) {
        m_boxes = m_view->view_boxes();
        m_world_width = m_view->world_width();
    }
}

bool Label_view_parts::add(const std::shared_ptr<Geometry::Geometry>& geometry, Labeling::Feature_data<2>& record) const
{
    if (!m_view || !geometry)
        return false;
    const int type = geometry->get_type();
    if (type == Geometry::Geometry_type::Point)
        return add_point(static_cast<const Geometry::Point&>(*geometry).get_xy(), record);
    if (type == Geometry::Geometry_type::Multi_point) {
        const auto& points = static_cast<const Geometry::Multi_point&>(*geometry);
        bool accepted = false;
        // In the loop body add_point stands before `accepted`: the other way round, the
        // short-circuit would skip the remaining points after the first success.
        for (int i = 0; i < points.get_point_count(); ++i)
            accepted = add_point(points.get_xy(i), record) || accepted;
        return accepted;
    }
    if (type == Geometry::Geometry_type::Envelope) {
        // add_path accepts only multipaths, so the envelope is first turned into a polygon.
        auto ring = std::make_shared<Geometry::Polygon>();
        ring->add_envelope(static_cast<const Geometry::Envelope&>(*geometry), false);
        return add_path(ring, record);
    }
    const auto* paths = dynamic_cast<const Geometry::Multi_path*>(geometry.get());
    if (paths == nullptr)
        return false;
    if (paths->get_path_count() <= 1)
        return add_path(geometry, record);
    // Each path is judged by its own add_path call, so one that is rejected, for a curve for
    // example, does not keep the others out of the record.
    bool accepted = false;
    for (int p = 0; p < paths->get_path_count(); ++p)
        accepted = add_path(Label_view_parts_helpers::single_path(*paths, p), record) || accepted;
    return accepted;
}

bool Label_view_parts::add_point(Point_2D point, Labeling::Feature_data<2>& record) const
{
    if (!m_view->contains_point(point)) {
        // Without a positive world width there are no copies to try, and a point outside the view
        // is simply refused. Written as "not greater", the test also catches NaN.
        if (!(m_world_width > 0))
            return false;
        // The point's copy in the world the view shows: the primary one, or
        // the one next to it where the view reaches past the world's edge.
        Geometry::normalize_x_to_period(point, m_world_width);
        const Point_2D east { point.x + m_world_width, point.y };
        const Point_2D west { point.x - m_world_width, point.y };
        // With a world width of 360 and a view from x 170 to 190, a point normalized to -175 lies
        // outside, but its east copy at 185 is inside and is the one recorded.
        if (m_view->contains_point(east))
            point = east;
        else if (m_view->contains_point(west))
            point = west;
        else if (!m_view->contains_point(point))
            return false;
    }
    record.add_point_part(point);
    return true;
}

bool Label_view_parts::add_path(const std::shared_ptr<Geometry::Geometry>& part, Labeling::Feature_data<2>& record) const
{
    std::vector<std::shared_ptr<Geometry::Geometry>> copies;
    const Geometry::Envelope_2D no_margins;
    for (const Geometry::Envelope_2D& box : m_boxes) {
        std::vector<std::shared_ptr<Geometry::Geometry>> meeting;
        add_wrap_around_copies(meeting, part, m_world_width, box, no_margins);
        // A copy that meets both boxes of a view across the world's edge is
        // one part, not two.
        for (auto& copy : meeting) {
            // Catches the case where both boxes yield the very same object; the envelope test
            // below catches equal copies held in separate objects.
            if (std::find(copies.begin(), copies.end(), copy) != copies.end())
                continue;
            Geometry::Envelope_2D envelope;
            copy->query_envelope_2D(envelope);
            // World copies of one part differ by a shift in x, so an equal left edge is enough to
            // recognise a copy already collected.
            const bool known = std::any_of(copies.begin(), copies.end(), [&](const auto& other) {
                Geometry::Envelope_2D other_envelope;
                other->query_envelope_2D(other_envelope);
                return other_envelope.xmin == envelope.xmin;
            });
            if (!known)
                copies.push_back(std::move(copy));
        }
    }
    if (copies.empty())
        return false;
    // All copies are checked before the first is written, so a rejected part leaves nothing
    // half-added in the record. Curves are refused because only vertices are copied below, which
    // would turn a curve into its chord.
    for (const auto& copy : copies) {
        const auto* path = dynamic_cast<const Geometry::Multi_path*>(copy.get());
        if (path == nullptr || path->is_empty() || path->get_point_count() < 2
            || Label_view_parts_helpers::has_curves(*path))
            return false;
    }
    bool added = false;
    for (const auto& copy : copies) {
        // The dynamic_cast in the loop above has shown each copy to be a multipath, so the
        // unchecked cast holds here.
        const auto& path = static_cast<const Geometry::Multi_path&>(*copy);
        const int n = path.get_point_count();
        Point_2D* points = record.new_part(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            points[i] = path.get_xy(i);
        added = added || points != nullptr;
    }
    return added;
}

} // namespace Vexa_runtimecore::Map_renderer
