/*
 * Projects a piece's vertices as loose points and writes the results into a copy of the piece.
 * image_of_piece tries this first and projects the geometry as a whole only when it yields null.
 */
#include "geometry/geodetic/area/vertex_images.h"

#include "geometry/base/Point_2D.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/projecting/project/Operator_project.h"

#include <vector>

namespace Vexa_runtimecore::Geometry {

std::shared_ptr<Geometry> vertex_images(const std::shared_ptr<Geometry>& piece,
    const std::shared_ptr<Projection_transformation>& transformation, Progress_tracker* progress_tracker)
{
    const auto& source = *piece->get_impl();
    const int count = source.get_point_count();
    auto vertices = std::make_shared<Multi_point>();
    // A multipoint has no segments for the operator to densify or cut. The points keep the piece's
    // vertex order, on which the copy by index below relies.
    vertices->get_impl()->add_points(source, 0, -1);
    const auto projected = Operator_project::local()->execute(vertices, transformation, progress_tracker);
    // With a vertex missing, the later indices would no longer match the piece's, so no partial
    // image is built.
    if (projected->get_impl()->get_point_count() != count)
        return nullptr;
    std::vector<Point_2D> points(static_cast<std::size_t>(count));
    projected->get_impl()->query_coordinates_2D(points.data(), count, 0, -1);
    // The clone supplies the path structure and leaves the caller's piece unchanged.
    std::shared_ptr<Geometry> image = piece->clone();
    auto& impl = *image->get_impl();
    for (int i = 0; i < count; ++i)
        impl.set_xy(i, points[static_cast<std::size_t>(i)]);
    return image;
}

std::shared_ptr<Geometry> image_of_piece(const std::shared_ptr<Geometry>& piece,
    const std::shared_ptr<Projection_transformation>& transformation, Progress_tracker* progress_tracker)
{
    if (auto image = vertex_images(piece, transformation, progress_tracker))
        return image;
    return Operator_project::local()->execute(piece, transformation, progress_tracker);
}

} // namespace Vexa_runtimecore::Geometry
