/*
 * Computes the area of one piece whose edges are straight in the spatial reference: the planar
 * area of its equal-area vertices plus the slivers between each edge's curved image and its chord.
 * calculate_sub_area_adaptive projects the vertices, then has Sliver_walk go over the segments in
 * repeated passes, each with one more forced halving, until two passes agree. Where vertex_images
 * gives null, calculate_area_by_refinement measures the piece instead. Source and image vertices
 * are paired by index, so both lists must keep the same order.
 */
#include "geometry/geodetic/area/adaptive_sub_area.h"

#include "geometry/base/Point_2D.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/geodetic/area/area_by_refinement.h"
#include "geometry/geodetic/area/create_equal_area_reference.h"
#include "geometry/geodetic/area/edge_bisection.h"
#include "geometry/geodetic/area/unclipped_transformation.h"
#include "geometry/geodetic/area/vertex_images.h"
#include "geometry/math/Compensated_sum.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "projection/projecting/pe_projcs_points.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

// Passes run from 0 to 6 forced halvings, so a piece is walked at most seven times.
constexpr int last_pass = 6;
constexpr double relative_agreement = 1e-8;
constexpr int reserved_records = 40;
constexpr std::uint32_t progress_interval = 1000;

int vertex_count(const Geometry& geometry)
{
    return geometry.get_impl()->get_point_count();
}

std::vector<Point_2D> positions(const Geometry& geometry)
{
    std::vector<Point_2D> points(static_cast<std::size_t>(vertex_count(geometry)));
    geometry.get_impl()->query_coordinates_2D(points.data(), static_cast<int>(points.size()), 0, -1);
    return points;
}

// Walks the segments of one piece for every pass. Each midpoint is a point
// of the straight segment in the spatial reference's coordinates, taken to
// the geographic system and into the equal-area plane on its own, since
// the next one depends on its triangle.
class Sliver_walk
{
public:
    Sliver_walk(const Shape_preserving_area_context& context, const Spatial_reference& equal_area,
        std::vector<Point_2D> sources, std::vector<Point_2D> images, double tolerance)
        : inverse_(context.transformation != nullptr ? projected_system(*context.spatial_reference) : nullptr)
        , progress_tracker_(context.progress_tracker)
        , sources_(std::move(sources))
        , images_(std::move(images))
        , tolerance_(tolerance)
    {
        pe_projcs* projcs = projected_system(equal_area);
        if (projcs == nullptr || pe_projcs_forward_prepare(projcs, &forward_) <= 0)
            throw_invalid_argument();
        stack_.reserve(reserved_records);
    }

    // The sum of the slivers of every segment of the paths, each path's
    // closing segment first, with p forced halvings.
    double pass(const Multi_path_impl& paths, int p)
    {
        sum_ = Compensated_sum();
        evaluations_ = 0;
        for (int path = 0; path < paths.get_path_count(); ++path) {
            const int start = paths.get_path_start(path);
            const int end = paths.get_path_end(path);
            // Without this an empty path would take end - 1, a vertex outside it, as its previous
            // one.
            if (end <= start)
                continue;
            // For a path of vertices 0 to 3 the segments are 3-0, 0-1, 1-2 and 2-3, so no repeated
            // closing vertex is needed.
            int previous = end - 1;
            for (int k = start; k < end; ++k) {
                segment(previous, k, p);
                previous = k;
            }
        }
        return sum_.get();
    }

private:
    void segment(int from, int to, int p)
    {
        const Point_2D s0 = sources_[static_cast<std::size_t>(from)];
        const Point_2D s1 = sources_[static_cast<std::size_t>(to)];
        bisect_edge(
            images_[static_cast<std::size_t>(from)], images_[static_cast<std::size_t>(to)], p, tolerance_,
            std::numeric_limits<std::size_t>::max(), stack_, sum_,
            [&](double t) { return image_of(s0.x + t * (s1.x - s0.x), s0.y + t * (s1.y - s0.y)); },
            [&] {
                // The count restarts with each pass, so progress is reported at the pass's first
                // evaluation and then once per 1000.
                if (evaluations_ % progress_interval == 0)
                    report_progress(progress_tracker_);
                ++evaluations_;
            });
    }

    Point_2D image_of(double x, double y)
    {
        // One buffer is converted in place, from the spatial reference to geographic and on to the
        // plane, so the inverse has to come first.
        point_[0] = x;
        point_[1] = y;
        if (inverse_ != nullptr)
            pe_projcs_inverse_points(inverse_, 1, 0.0, point_);
        pe_projcs_forward_prepared(forward_, 1, point_);
        return { point_[0], point_[1] };
    }

    pe_projcs* inverse_;
    // Gathered once per piece; the same results as projecting through the
    // system each time.
    pe_projcs_forward_context forward_;
    Progress_tracker* progress_tracker_;
    std::vector<Point_2D> sources_;
    std::vector<Point_2D> images_;
    double tolerance_;
    // Shared by all segments, so that its storage can be reused from edge to edge.
    std::vector<Bisection_end> stack_;
    double point_[2] = {};
    std::uint32_t evaluations_ = 0;
    // Many tiny triangles join a sum many orders of magnitude larger.
    Compensated_sum sum_;
};

} // namespace

double calculate_sub_area_adaptive(const std::shared_ptr<Geometry>& piece, const Shape_preserving_area_context& context)
{
    std::shared_ptr<Geometry> gcs_piece = piece;
    if (context.transformation != nullptr) {
        gcs_piece = vertex_images(piece, context.transformation, context.progress_tracker);
        if (gcs_piece == nullptr)
            return calculate_area_by_refinement(piece, context);
    }
    Envelope_2D envelope;
    gcs_piece->query_envelope_2D(envelope);
    const auto equal_area = create_equal_area_reference(context.gcs, envelope, true);
    const auto images
        = vertex_images(gcs_piece, unclipped_transformation(context.gcs, equal_area), context.progress_tracker);
    if (images == nullptr)
        return calculate_area_by_refinement(piece, context);

    // Counted only past both fallbacks, so a piece handed to the refinement is not counted as
    // adaptive.
    if (context.counts != nullptr)
        ++context.counts->adaptive_pieces;
    const double base = images->calculate_area_2D();
    // With a base of 1000000 the tolerance is 0.0001 + 0.00000001; the second term keeps it above
    // zero when the base is 0.
    Sliver_walk walk(context, *equal_area, positions(*piece), positions(*images), std::fabs(base) * 1e-10 + 1e-8);
    const auto& paths = static_cast<const Multi_path_impl&>(*gcs_piece->get_impl());
    // Starting from 0 means the first pass settles only an area of at most 1 in size; a larger
    // finite one takes at least two passes.
    double previous = 0.0;
    double area = 0.0;
    for (int p = 0; p <= last_pass; ++p) {
        area = base + walk.pass(paths, p);
        if (context.counts != nullptr)
            ++context.counts->adaptive_passes;
        const bool settled
            = std::fabs(area) <= 1.0 || std::fabs(area - previous) <= std::fabs(area) * relative_agreement;
        previous = area;
        if (settled)
            break;
    }
    return area;
}

} // namespace Vexa_runtimecore::Geometry
