#include "geometry/overlay/cut_polyline.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/crack_and_cluster.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

using Position = Cut_part::Position;

int opposite(int side)
{
    if (side == Cut_part::left)
        return Cut_part::right;
    if (side == Cut_part::right)
        return Cut_part::left;
    return Cut_part::undetermined;
}

// Where the cuttee runs over a cutter segment: the cutter's path and its
// positions at the two ends of the cuttee segment.
struct Overlap
{
    bool found = false;
    int cutter_path = -1;
    Position cutter_start;
    Position cutter_end;
};

// Walks the cuttee's paths over a cracked and clustered shape, in which every
// meeting of the two polylines is a vertex of both.
class Polyline_cutter
{
public:
    // A vertex of the shape that is not the cuttee's is the cutter's.
    Polyline_cutter(Edit_shape& shape, int cuttee, bool consider_touch, Inline_array<Cut_part, 1>& parts)
        : shape_(shape)
        , cuttee_(cuttee)
        , consider_touch_(consider_touch)
        , parts_(parts)
    { }

    void run()
    {
        find_coincident_vertices();
        for (int path = shape_.get_first_path(cuttee_); path != -1; path = shape_.get_next_path(path))
            cut_path(path);
        shape_.remove_user_index(coincident_index_);
    }

private:
    // For every cuttee vertex, the cutter vertices at exactly its position,
    // found by one sort of all vertices by y, x and running number.
    void find_coincident_vertices()
    {
        const int running = shape_.create_user_index();
        std::vector<int> vertices;
        vertices.reserve(std::size_t(shape_.get_total_point_count()));
        auto iterator = shape_.query_vertex_iterator();
        for (int vertex = iterator.next(); vertex != -1; vertex = iterator.next()) {
            shape_.set_user_index(vertex, running, int(vertices.size()));
            vertices.push_back(vertex);
        }
        std::sort(vertices.begin(), vertices.end(), [&](int a, int b) {
            const int by_position = Point_2D::compare(shape_.get_xy(a), shape_.get_xy(b));
            if (by_position != 0)
                return by_position < 0;
            return shape_.get_user_index(a, running) < shape_.get_user_index(b, running);
        });
        shape_.remove_user_index(running);

        coincident_index_ = shape_.create_user_index();
        std::vector<int> cuttee_run;
        std::vector<int> cutter_run;
        for (std::size_t start = 0; start < vertices.size();) {
            std::size_t end = start + 1;
            while (end < vertices.size() && shape_.get_xy(vertices[end]) == shape_.get_xy(vertices[start]))
                ++end;
            cuttee_run.clear();
            cutter_run.clear();
            for (std::size_t k = start; k < end; ++k)
                (shape_.get_geometry_from_vertex(vertices[k]) == cuttee_ ? cuttee_run : cutter_run).push_back(vertices[k]);
            if (!cuttee_run.empty() && !cutter_run.empty()) {
                for (const int v : cuttee_run)
                    shape_.set_user_index(v, coincident_index_, int(coincident_.size()));
                coincident_.push_back(cutter_run);
            }
            start = end;
        }
    }

    const std::vector<int>* coincident_with(int vertex) const
    {
        const int i = shape_.get_user_index(vertex, coincident_index_);
        return i == -1 ? nullptr : &coincident_[std::size_t(i)];
    }

    Overlap overlap_at(int v, int w) const
    {
        Overlap overlap;
        const std::vector<int>* cutter_vertices = coincident_with(v);
        if (!cutter_vertices)
            return overlap;
        const Point_2D far = shape_.get_xy(w);
        for (const int c : *cutter_vertices) {
            const int path = shape_.get_path_from_vertex(c);
            const int next = shape_.get_next_vertex(c);
            const int prev = shape_.get_prev_vertex(c);
            if (next != -1 && shape_.get_xy(next) == far)
                return { true, path, { path, c, 0.0 }, { path, c, 1.0 } };
            if (prev != -1 && shape_.get_xy(prev) == far)
                return { true, path, { path, prev, 1.0 }, { path, prev, 0.0 } };
        }
        return overlap;
    }

    // Backward and forward directions at a vertex; at a path end the missing
    // one continues the present segment.
    void directions(int vertex, Point_2D& backward, Point_2D& forward) const
    {
        const Point_2D at = shape_.get_xy(vertex);
        const int prev = shape_.get_prev_vertex(vertex);
        const int next = shape_.get_next_vertex(vertex);
        if (prev != -1)
            backward = shape_.get_xy(prev) - at;
        if (next != -1)
            forward = shape_.get_xy(next) - at;
        if (prev == -1)
            backward = Point_2D(-forward.x, -forward.y);
        if (next == -1)
            forward = Point_2D(-backward.x, -backward.y);
    }

    // The segment of the vertex's path that touches it: the incoming one,
    // else the outgoing one; the parameter of the vertex on it.
    Position touching_segment(int vertex) const
    {
        const int path = shape_.get_path_from_vertex(vertex);
        const int prev = shape_.get_prev_vertex(vertex);
        if (prev != -1)
            return { path, prev, 1.0 };
        return { path, vertex, 0.0 };
    }

    // The parameters of the meeting on the two touching segments must be
    // their ends: the directions are only known there.
    void check_meeting(const Position& cuttee_at, const Position& cutter_at) const
    {
        Line a;
        Line b;
        shape_.query_line(cuttee_at.vertex, a);
        shape_.query_line(cutter_at.vertex, b);
        double ta[2];
        double tb[2];
        const int count = Line::intersect_lines(a, b, nullptr, ta, tb, 0.0);
        if (count == 2)
            return;
        if (count < 1 || (ta[0] != 0.0 && ta[0] != 1.0) || (tb[0] != 0.0 && tb[0] != 1.0))
            throw_internal_error();
    }

    // -1 when the cuttee does not pass the cutter here (a touch without the
    // flag, or a direction along the cutter); else the side of the cutter on
    // which the part ending here lies, and whether it crossed.
    int classify(int v, int c, bool& crossed) const
    {
        Point_2D cuttee_back;
        Point_2D cuttee_forward;
        Point_2D cutter_back;
        Point_2D cutter_forward;
        directions(v, cuttee_back, cuttee_forward);
        directions(c, cutter_back, cutter_forward);
        for (const Point_2D& d : { cuttee_back, cuttee_forward })
            for (const Point_2D& e : { cutter_back, cutter_forward })
                if (Point_2D::compare_by_angle(d, e) == 0)
                    return -1;
        // Counter-clockwise order: the cuttee direction lies in the arc from
        // the cutter's backward to its forward direction when, turning from
        // the backward one, it comes before the forward one.
        const auto in_arc = [&](const Point_2D& d) {
            const auto turn = [&](const Point_2D& x) {
                return Point_2D::compare_by_angle(x, cutter_back) < 0 ? 1 : 0;
            };
            // Angles measured from the backward direction: directions below
            // it wrap past the full turn.
            const int d_wrap = turn(d);
            const int f_wrap = turn(cutter_forward);
            if (d_wrap != f_wrap)
                return d_wrap < f_wrap;
            return Point_2D::compare_by_angle(d, cutter_forward) < 0;
        };
        const bool back_in = in_arc(cuttee_back);
        crossed = back_in != in_arc(cuttee_forward);
        if (!crossed && !consider_touch_)
            return -1;
        return back_in ? Cut_part::right : Cut_part::left;
    }

    void begin_part(int vertex, const Position& cuttee_at, const Position& cutter_at)
    {
        part_ = std::make_shared<Polyline>(shape_.get_vertex_description());
        shape_.get_point(vertex, point_);
        part_->start_path(point_);
        part_start_ = cuttee_at;
        part_cutter_start_ = cutter_at;
        part_start_side_ = in_force_;
    }

    void extend_part(int vertex)
    {
        shape_.get_point(vertex, point_);
        part_->line_to(point_);
    }

    void emit(int side, const Position& cuttee_at, const Position& cutter_at, bool keep_empty = false)
    {
        if (!keep_empty && !(part_->calculate_length_2D() > 0.0))
            return;
        const int n = parts_.size();
        parts_.resize(n + 1);
        Cut_part& part = parts_[n];
        part.geometry = part_;
        part.side = side;
        part.cuttee_end = cuttee_at;
        part.start_side = part_start_side_;
        part.cuttee_start = part_start_;
        part.cutter_end = cutter_at;
        part.cutter_start = part_cutter_start_;
    }

    void point_events(int v)
    {
        const std::vector<int>* cutter_vertices = coincident_with(v);
        if (!cutter_vertices)
            return;
        for (const int c : *cutter_vertices) {
            const Position cuttee_at = touching_segment(v);
            const Position cutter_at = touching_segment(c);
            check_meeting(cuttee_at, cutter_at);
            bool crossed = false;
            const int found = classify(v, c, crossed);
            if (found == -1)
                continue;
            emit(found == in_force_ ? Cut_part::undetermined : found, cuttee_at, cutter_at);
            in_force_ = crossed ? found : opposite(found);
            uncut_ = false;
            begin_part(v, cuttee_at, cutter_at);
        }
    }

    void cut_path(int path)
    {
        std::vector<int> vertices;
        for (int v = shape_.get_first_vertex(path), i = 0, n = shape_.get_path_size(path); i < n; ++i) {
            vertices.push_back(v);
            v = shape_.get_next_vertex(v);
        }
        const int n = int(vertices.size());
        in_force_ = Cut_part::uncut;
        uncut_ = true;
        begin_part(vertices[0], { path, vertices[0], 0.0 }, {});
        for (int i = 0;;) {
            point_events(vertices[std::size_t(i)]);
            if (i + 1 >= n)
                break;
            Overlap overlap = overlap_at(vertices[std::size_t(i)], vertices[std::size_t(i) + 1]);
            if (!overlap.found) {
                extend_part(vertices[std::size_t(i) + 1]);
                ++i;
                continue;
            }
            // Entering a stretch along the cutter: the part before it lies on
            // the side opposite the one in force.
            const Position entry = i > 0 ? Position { path, vertices[std::size_t(i) - 1], 1.0 } : Position { path, vertices[0], 0.0 };
            const int before = opposite(in_force_);
            if (part_->calculate_length_2D() > 0.0) {
                emit(before, entry, overlap.cutter_start);
                in_force_ = before;
            }
            uncut_ = false;
            begin_part(vertices[std::size_t(i)], { path, vertices[std::size_t(i)], 0.0 }, overlap.cutter_start);
            Position cutter_end = overlap.cutter_end;
            const int along_path = overlap.cutter_path;
            int j = i;
            do {
                extend_part(vertices[std::size_t(j) + 1]);
                cutter_end = overlap.cutter_end;
                ++j;
                if (j + 1 >= n)
                    break;
                overlap = overlap_at(vertices[std::size_t(j)], vertices[std::size_t(j) + 1]);
            } while (overlap.found && overlap.cutter_path == along_path);
            const Position exit { path, vertices[std::size_t(j) - 1], 1.0 };
            emit(Cut_part::along, exit, cutter_end);
            in_force_ = Cut_part::along;
            begin_part(vertices[std::size_t(j)], exit, cutter_end);
            i = j;
        }
        const Position end { path, vertices[std::size_t(std::max(n - 2, 0))], 1.0 };
        if (uncut_)
            emit(Cut_part::uncut, end, {}, true);
        else
            emit(opposite(in_force_), end, {});
    }

    Edit_shape& shape_;
    const int cuttee_;
    const bool consider_touch_;
    Inline_array<Cut_part, 1>& parts_;
    int coincident_index_ = -1;
    std::vector<std::vector<int>> coincident_;
    std::shared_ptr<Polyline> part_;
    Position part_start_;
    Position part_cutter_start_;
    int part_start_side_ = Cut_part::uncut;
    int in_force_ = Cut_part::uncut;
    bool uncut_ = true;
    Point point_;
};

bool has_curves(const Polyline& polyline)
{
    return static_cast<const Multi_path_impl&>(*polyline.get_impl()).get_curve_count() > 0;
}

} // namespace

std::shared_ptr<Edit_shape> cut_polyline(bool consider_touch, const Polyline& cuttee, const Polyline& cutter,
    Inline_array<Cut_part, 1>& parts, double tolerance)
{
    if (cuttee.is_empty()) {
        auto whole = std::make_shared<Polyline>();
        cuttee.copy_to(*whole);
        const int n = parts.size();
        parts.resize(n + 1);
        parts[n].geometry = std::move(whole);
        return nullptr;
    }
    if (has_curves(cuttee) || has_curves(cutter))
        throw_internal_error();
    auto shape = std::make_shared<Edit_shape>();
    const int cuttee_handle = shape->add_geometry(cuttee);
    shape->add_geometry(cutter);
    crack_and_cluster(*shape, nullptr, tolerance);
    Polyline_cutter(*shape, cuttee_handle, consider_touch, parts).run();
    return shape;
}

} // namespace Vexa_runtimecore::Geometry
