#include "geometry/topology_operators/intersection/clip_polyline_by_polygon.h"

#include "geometry/accelerators/Rasterized_geometry_2D.h"
#include "geometry/accelerators/quad_tree_builders.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/clipping/clip_to_envelope.h"
#include "geometry/containers/Inline_array.h"
#include "geometry/index/Quad_tree_impl.h"
#include "geometry/index/Quad_tree_iterator_impl.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment.h"
#include "geometry/topology/calculate_tolerance.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int outside = 0;
constexpr int inside = 1;
constexpr int undecided = -1;
constexpr int on_boundary = -1;

// A polygon with more vertices than this gets a quad tree of its segments
// for the crossing search when it has none of its own.
constexpr int quad_tree_threshold = 20;

// Where a piece of a segment lies: by its ends, and by its midpoint when
// both ends are on the boundary.
int classify_piece(const Polygon& polygon, const Point_2D& start, const Point_2D& end, double tolerance)
{
    const int s = is_point_in_polygon(polygon, start, tolerance);
    const int e = is_point_in_polygon(polygon, end, tolerance);
    if (s == inside)
        return e == outside ? undecided : inside;
    if (s == outside)
        return e == inside ? undecided : outside;
    if (e != on_boundary)
        return e;
    const Point_2D mid { (start.x + end.x) * 0.5, (start.y + end.y) * 0.5 };
    const int m = is_point_in_polygon(polygon, mid, tolerance);
    return m == on_boundary ? undecided : m;
}

// The crossing search: the candidate segments of the polygon near a segment
// of the polyline, through a quad tree or, for a small polygon, all of them.
class Crossing_finder
{
public:
    Crossing_finder(const Multi_path_impl& polygon, double tolerance)
        : tolerance_(tolerance)
        , candidates_(polygon)
    {
        const auto accelerators = polygon.get_accelerators();
        if (accelerators && accelerators->get_quad_tree()) {
            tree_ = accelerators->get_quad_tree().get();
        } else if (polygon.get_point_count() > quad_tree_threshold) {
            own_tree_ = build_segment_quad_tree(polygon);
            tree_ = own_tree_.get();
        }
    }

    // Appends the parameters along s of its crossings with the polygon's
    // edges; false at a curve on either side.
    template <typename Array>
    bool collect(const Line& s, Array& parameters)
    {
        if (!tree_) {
            candidates_.reset_to_first_path();
            while (candidates_.next_path()) {
                while (candidates_.has_next_segment()) {
                    if (!add_crossings(s, *candidates_.next_segment(), parameters))
                        return false;
                }
            }
            return true;
        }
        Envelope_2D box;
        s.query_envelope_2D(box);
        if (!query_)
            query_ = tree_->get_iterator(box, tolerance_);
        else
            query_->reset_iterator(box, tolerance_);
        for (int entry = query_->next(); entry != -1; entry = query_->next()) {
            candidates_.reset_to_vertex(tree_->get_element(entry));
            if (!add_crossings(s, *candidates_.next_segment(), parameters))
                return false;
        }
        return true;
    }

private:
    template <typename Array>
    bool add_crossings(const Line& s, const Segment& q, Array& parameters)
    {
        if (!q.is_line())
            return false;
        double t[2];
        const int count = Line::intersect_lines(s, static_cast<const Line&>(q), nullptr, t, nullptr, tolerance_);
        for (int i = 0; i < count; ++i)
            parameters.push_back(t[i]);
        return true;
    }

    double tolerance_;
    Multi_path_impl::Segment_iterator_impl candidates_;
    const Quad_tree_impl* tree_ = nullptr;
    std::unique_ptr<Quad_tree_impl> own_tree_;
    std::shared_ptr<Quad_tree_iterator_impl> query_;
};

// The walk over the polyline's segments, writing the result.
class Polyline_clipper
{
public:
    Polyline_clipper(const Polyline& line, const Polygon& polygon, double tolerance)
        : line_(*static_cast<const Multi_path_impl*>(line.get_impl()))
        , polygon_(polygon)
        , tolerance_(tolerance)
        , result_(std::make_shared<Polyline>(line.get_description()))
        , out_(*static_cast<Multi_path_impl*>(result_->get_impl()))
        , crossings_(*static_cast<const Multi_path_impl*>(polygon.get_impl()), tolerance)
    { }

    // classes: one per segment of the line, or none.
    template <typename Classes>
    std::shared_ptr<Geometry> clip(const Classes& classes, bool classified)
    {
        Multi_path_impl::Segment_iterator_impl segments(line_);
        int index = 0;
        while (segments.next_path()) {
            state_ = State::none;
            run_count_ = 0;
            while (segments.has_next_segment()) {
                const Segment& s = *segments.next_segment();
                const int c = classified ? classes[index] : undecided;
                ++index;
                if (!visit(segments.get_path_index(), segments.get_segment_index(), s, c))
                    return nullptr;
            }
            flush_run();
        }
        return result_;
    }

private:
    enum class State { none, piece, run };

    bool visit(int path, int segment, const Segment& s, int c)
    {
        if (c == inside) {
            extend_run(path, segment);
            return true;
        }
        if (c == outside)
            return true;
        if (!s.is_line())
            return false;
        const Line& line = static_cast<const Line&>(s);
        parameters_.resize(0);
        if (!crossings_.collect(line, parameters_))
            return false;
        if (parameters_.size() == 0) {
            switch (is_point_in_polygon(polygon_, line.get_start_xy(), tolerance_)) {
            case inside:
                extend_run(path, segment);
                return true;
            case outside:
                // A run stays open only across inside segments.
                run_count_ = 0;
                state_ = State::none;
                return true;
            default:
                return false;
            }
        }
        std::sort(&parameters_[0], &parameters_[0] + parameters_.size());
        parameters_.push_back(1.0);
        double p = 0.0;
        for (int i = 0; i < parameters_.size(); ++i) {
            const double v = parameters_[i];
            if (v == p)
                continue;
            if (!add_piece(path, segment, line, p, v))
                return false;
            p = v;
        }
        return true;
    }

    bool add_piece(int path, int segment, const Line& s, double t0, double t1)
    {
        Point_2D start;
        Point_2D end;
        s.query_coord_2D(t0, start);
        s.query_coord_2D(t1, end);
        const bool whole = t0 == 0.0 && t1 == 1.0;
        if (state_ == State::run) {
            flush_run();
            if (is_point_in_polygon(polygon_, start, tolerance_) != inside
                && classify_piece(polygon_, start, end, tolerance_) != inside)
                return false;
            append_piece(s, t0, t1, whole, false);
            return true;
        }
        switch (classify_piece(polygon_, start, end, tolerance_)) {
        case undecided:
            return false;
        case outside:
            state_ = State::none;
            return true;
        default:
            if (whole) {
                extend_run(path, segment);
                return true;
            }
            append_piece(s, t0, t1, whole, state_ == State::none);
            return true;
        }
    }

    void append_piece(const Line& s, double t0, double t1, bool whole, bool start_new_path)
    {
        if (whole)
            out_.add_segment(s, start_new_path);
        else
            out_.add_segment(*s.cut(t0, t1), start_new_path);
        state_ = State::piece;
    }

    void extend_run(int path, int segment)
    {
        if (state_ == State::run) {
            ++run_count_;
            return;
        }
        run_new_ = state_ == State::none;
        run_path_ = path;
        run_first_ = segment;
        run_count_ = 1;
        state_ = State::run;
    }

    // A new run starts a path of the result with its first vertex; a
    // continuing one goes on from the piece that ends where it starts.
    void flush_run()
    {
        if (state_ != State::run)
            return;
        out_.add_path_vertices(line_, run_path_, run_first_, run_count_, run_new_);
        run_count_ = 0;
        state_ = State::piece;
    }

    const Multi_path_impl& line_;
    const Polygon& polygon_;
    double tolerance_;
    std::shared_ptr<Polyline> result_;
    Multi_path_impl& out_;
    Crossing_finder crossings_;
    Inline_array<double, 10> parameters_;
    State state_ = State::none;
    bool run_new_ = false;
    int run_path_ = -1;
    int run_first_ = 0;
    int run_count_ = 0;
};

} // namespace

std::shared_ptr<Geometry> clip_polyline_by_polygon(const std::shared_ptr<Geometry>& polyline,
    const std::shared_ptr<Geometry>& polygon, const std::shared_ptr<Spatial_reference>& spatial_reference)
{
    Envelope_2D area_envelope;
    polygon->query_envelope_2D(area_envelope);
    const double tolerance = calculate_tolerance(spatial_reference, area_envelope, false);
    // Only the neighbourhood of the polyline within the polygon's extent
    // matters; the margin keeps every point of the clipped polyline as far
    // inside or outside the clipped polygon as it was in the whole one.
    Envelope_2D near;
    polyline->query_envelope_2D(near);
    near.inflate(2.0 * tolerance, 2.0 * tolerance);
    if (near.is_empty() || !near.intersect(area_envelope))
        near.set_empty();
    near.inflate(10.0 * tolerance, 10.0 * tolerance);
    const std::shared_ptr<Geometry> clipped_line = clip_to_envelope(polyline, near, 0.0);
    const auto& line = static_cast<const Polyline&>(*clipped_line);
    const auto& line_impl = *static_cast<const Multi_path_impl*>(line.get_impl());
    const auto& polygon_impl = *static_cast<const Multi_path_impl*>(polygon->get_impl());

    // Whole segments the polygon's raster places inside or outside need no
    // crossing search; b counts those that do.
    Inline_array<signed char, 10> classes;
    bool classified = false;
    int b = 0;
    const auto accelerators = polygon_impl.get_accelerators();
    const auto raster = accelerators ? accelerators->get_raster() : nullptr;
    if (raster && raster->is_final_for(tolerance)) {
        classified = true;
        Multi_path_impl::Segment_iterator_impl segments(line_impl);
        while (segments.next_path()) {
            while (segments.has_next_segment()) {
                Envelope_2D box;
                segments.next_segment()->query_envelope_2D(box);
                int c = undecided;
                switch (raster->query_envelope_in_geometry(box)) {
                case Rasterized_geometry_2D::inside:
                    c = inside;
                    break;
                case Rasterized_geometry_2D::outside:
                    c = outside;
                    break;
                default:
                    ++b;
                }
                classes.push_back(static_cast<signed char>(c));
            }
        }
    } else {
        b = line_impl.get_segment_count();
    }

    // The raster was read above, before the polygon loses its accelerators
    // to the clip; a small polygon is not worth clipping.
    const std::shared_ptr<Geometry> clipped_polygon
        = polygon_impl.get_point_count() > 5 ? clip_to_envelope(polygon, near, 0.0) : polygon;
    const auto& area = static_cast<const Polygon&>(*clipped_polygon);

    // The crossing search costs about m per undecided segment; beyond the
    // bound the topology engine's sweep is cheaper. In double: the product
    // overflows an int from about 46341 squared.
    const double n = line_impl.get_point_count();
    const double m = area.get_impl()->get_point_count();
    if (m * b > 4.0 * (n + m) * std::log(n + m))
        return nullptr;
    Polyline_clipper clipper(line, area, tolerance);
    return clipper.clip(classes, classified);
}

} // namespace Vexa_runtimecore::Geometry
