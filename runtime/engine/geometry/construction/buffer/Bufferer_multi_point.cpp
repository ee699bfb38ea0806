// The Bufferer's multipoint branch: one circle per point, the circles that
// reach one another united a group at a time.
#include "geometry/construction/buffer/Bufferer.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/construction/buffer/points_within_reach.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

Multi_path_impl& paths_of(Geometry& g)
{
    return static_cast<Multi_path_impl&>(*g.get_impl());
}

} // namespace

// One circle per point: the first is built, the others are its copies
// moved to their points; the last point takes the first circle itself.
// Restricted to some of the points, it hands out copies only.
class Bufferer::Geometry_cursor_for_multi_point final : public Geometry_cursor
{
public:
    Geometry_cursor_for_multi_point(const std::shared_ptr<Geometry>& points,
        const std::shared_ptr<Spatial_reference>& sr, int max_vertices, Progress_tracker* progress, double distance,
        double max_deviation)
        : points_(points)
        , spatial_reference_(sr)
        , max_vertices_(max_vertices)
        , progress_(progress)
        , distance_(distance)
        , max_deviation_(max_deviation)
    { }

    std::shared_ptr<Geometry> next() override
    {
        const Multi_vertex_geometry_impl& points = *points_->get_impl();
        const int count = selection_ ? int(selection_->size()) : points.get_point_count();
        while (index_ < count) {
            const int point = selection_ ? (*selection_)[std::size_t(index_)] : index_;
            ++index_;
            const Point_2D xy = points.get_xy(point);
            if (std::isnan(xy.x) || std::isnan(xy.y))
                continue;
            if (!template_) {
                template_ = Bufferer::Buffer(std::make_shared<Point>(xy), spatial_reference_, max_vertices_, progress_,
                    distance_, max_deviation_);
                template_point_ = xy;
                template_->get_impl()->get_is_known_simple(0.0, template_tolerance_);
            }
            // The last point moves the template itself.
            std::shared_ptr<Geometry> copy
                = !selection_ && index_ == count ? template_ : std::shared_ptr<Geometry>(template_->clone());
            const Point_2D shift = xy - template_point_;
            Multi_path_impl& ring = paths_of(*copy);
            for (int i = 0; i < ring.get_point_count(); ++i)
                ring.set_xy(i, ring.get_xy(i) + shift);
            return copy;
        }
        return nullptr;
    }
    int get_geometry_id() override { return 0; }
    bool tick() override { return true; }
    // From here on the circles of these points only (indices into the
    // multipoint), in their order; the list must outlive their reading.
    void select(const std::vector<int>& points)
    {
        selection_ = &points;
        index_ = 0;
    }
    // The tolerance the first circle was built strongly simple at, before
    // any move: every circle is its exact copy.
    double template_tolerance() const { return template_tolerance_; }

private:
    std::shared_ptr<Geometry> points_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    int max_vertices_;
    Progress_tracker* progress_;
    double distance_;
    double max_deviation_;
    int index_ = 0;
    const std::vector<int>* selection_ = nullptr;
    std::shared_ptr<Geometry> template_;
    Point_2D template_point_;
    double template_tolerance_ = 0.0;
};

std::shared_ptr<Geometry> Bufferer::buffer_multi_point()
{
    Geometry_cursor_for_multi_point circles(
        geometry_, spatial_reference_, max_vertices_, progress_, distance_, max_deviation_);
    const Multi_vertex_geometry_impl& points = *geometry_->get_impl();
    std::vector<int> indices;
    std::vector<Point_2D> centres;
    for (int i = 0; i < points.get_point_count(); ++i) {
        const Point_2D xy = points.get_xy(i);
        if (!std::isnan(xy.x) && !std::isnan(xy.y)) {
            indices.push_back(i);
            centres.push_back(xy);
        }
    }
    // Circles farther apart than the union's tolerances can bridge stay
    // apart in the union: only the circles that reach one another, a group
    // at a time, go through the topology, each group's union meeting only
    // its own crossings; a circle that reaches no other is its own union.
    auto groups = group_points_within_reach(centres, 2.0 * radius_ + 10.0 * tolerance_);
    if (groups.size() < 2)
        return unite(circles);
    auto result = std::make_shared<Polygon>(geometry_->get_description());
    Multi_path_impl& out = paths_of(*result);
    // Parts this far apart make a polygon as simple as the least simple of
    // them.
    bool simple = true;
    double simple_tolerance = tolerance_;
    for (std::vector<int>& group : groups) {
        for (int& k : group)
            k = indices[std::size_t(k)];
        circles.select(group);
        std::shared_ptr<Geometry> part;
        if (group.size() == 1) {
            part = circles.next();
        } else {
            part = unite(circles);
            double at = 0.0;
            simple = simple && part->get_impl()->get_is_known_simple(0.0, at) == 2;
            simple_tolerance = std::min(simple_tolerance, at);
        }
        const Multi_path_impl& rings = paths_of(*part);
        for (int p = 0; p < rings.get_path_count(); ++p)
            out.add_path(rings, p, true);
    }
    if (simple) {
        out.set_is_known_simple(2, std::min(simple_tolerance, circles.template_tolerance()));
        out.update_ring_flags();
    }
    return result;
}

} // namespace Vexa_runtimecore::Geometry
