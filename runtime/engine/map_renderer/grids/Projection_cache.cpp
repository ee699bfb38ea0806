/*
 * Converts geometries and single points between one map spatial reference and the other systems a
 * grid computes in. Requests go through a list of transformations that all lead into the map,
 * filled on demand, and the way back uses the inverse of the same entry. The point functions wrap
 * their input in a Geometry::Point, take the geometry path, unwrap the result with xy_of and turn
 * exceptions into false. Where no transformation can be made, the input comes back with its
 * coordinates unchanged, and the result does not say so.
 */
#include "map_renderer/grids/Projection_cache.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/make_wgs84_spatial_reference.h"

#include <exception>
#include <limits>
#include <utility>

namespace Vexa_runtimecore::Map_renderer {

using Geometry::Point_2D;
using Geometry::Projection_transformation;
using Geometry::Spatial_reference;

namespace {

constexpr int wgs84_wkid = 4326;

bool is_wgs84(const Spatial_reference& spatial_reference)
{
    return spatial_reference.get_wkid() == wgs84_wkid;
}

// The point of a projected one-point geometry; NaN when it was lost.
Point_2D xy_of(const std::shared_ptr<Geometry::Geometry>& projected)
{
    // A null result, a geometry of another type and an empty point all end in the NaN branch,
    // since dynamic_cast of a null pointer is null too.
    const auto* point = dynamic_cast<const Geometry::Point*>(projected.get());
    if (point == nullptr || point->is_empty()) {
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        return { nan, nan };
    }
    return point->get_xy();
}

const std::shared_ptr<Spatial_reference>& wgs84()
{
    // The shared_ptr is made on first use and deliberately never destroyed, so the returned
    // reference stays usable even while other static objects are being torn down.
    static const std::shared_ptr<Spatial_reference>& reference = *new std::shared_ptr<Spatial_reference>([] {
        std::shared_ptr<Spatial_reference> made;
        Geometry::make_wgs84_spatial_reference(made);
        return made;
    }());
    return reference;
}

} // namespace

Projection_cache::Projection_cache(std::shared_ptr<Spatial_reference> map_sr)
    : map_sr_(std::move(map_sr))
{
    // The parameter has been moved from by now, so the member is tested. This must come before
    // is_wgs84 below dereferences it.
    if (map_sr_ == nullptr)
        Geometry::throw_invalid_argument("Projection_cache needs a map spatial reference");
    project_operator_ = Geometry::Operator_project::local();
    map_is_wgs84_ = is_wgs84(*map_sr_);
}

std::shared_ptr<Projection_transformation> Projection_cache::get_transformation(
    const std::shared_ptr<Spatial_reference>& source)
{
    if (source == nullptr)
        return nullptr;
    // Compares by equals and not by pointer, so two separate objects that describe the same system
    // share one entry.
    for (const auto& transformation : transformations_)
        if (transformation->get_input_spatial_reference()->equals(*source))
            return transformation;
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<Projection_transformation> made;
    try {
        made = Projection_transformation::create_with_extent(source, map_sr_, nan, nan, nan, nan);
    } catch (const std::exception&) {
        // No transformation between the pair: nothing is cached, so the
        // next request tries again.
        return nullptr;
    }
    // A null must stay out of the list, because both search loops dereference each entry without a
    // test.
    if (made != nullptr)
        transformations_.push_back(made);
    return made;
}

std::shared_ptr<Projection_transformation> Projection_cache::get_transformation_from_wgs84() const
{
    // Matches on the wkid alone; a linear scan is enough for the few sources a grid asks for.
    for (const auto& transformation : transformations_)
        if (is_wgs84(*transformation->get_input_spatial_reference()))
            return transformation;
    return nullptr;
}

std::shared_ptr<Geometry::Geometry> Projection_cache::project(const std::shared_ptr<Geometry::Geometry>& geometry,
    const std::shared_ptr<Projection_transformation>& transformation) const
{
    // No transformation means no change: callers get the same geometry object back, still in its
    // source coordinates.
    if (transformation == nullptr)
        return geometry;
    return project_operator_->execute(geometry, transformation, nullptr);
}

std::shared_ptr<Geometry::Geometry> Projection_cache::project_to_map(
    const std::shared_ptr<Spatial_reference>& source, const std::shared_ptr<Geometry::Geometry>& geometry)
{
    if (geometry == nullptr)
        return nullptr;
    // A pointer comparison, cheaper than equals. An equal but separate reference goes on through a
    // transformation, and a null source finds none and gets its geometry back.
    if (source == map_sr_)
        return geometry;
    return project(geometry, get_transformation(source));
}

std::shared_ptr<Geometry::Geometry> Projection_cache::project_from_wgs84(
    const std::shared_ptr<Geometry::Geometry>& geometry)
{
    if (geometry == nullptr)
        return nullptr;
    if (map_is_wgs84_)
        return geometry;
    // A cache nobody has yet asked for the 4326 transformation would hand
    // lon/lat back as map coordinates; asking here makes the first
    // conversion the request.
    auto transformation = get_transformation_from_wgs84();
    if (transformation == nullptr)
        transformation = get_transformation(wgs84());
    return project(geometry, transformation);
}

std::shared_ptr<Geometry::Geometry> Projection_cache::project_from_map(
    const std::shared_ptr<Spatial_reference>& target, const std::shared_ptr<Geometry::Geometry>& geometry)
{
    if (geometry == nullptr)
        return nullptr;
    if (target == map_sr_)
        return geometry;
    const auto transformation = get_transformation(target);
    if (transformation == nullptr)
        return geometry;
    // The cached entry runs from target into the map, so its inverse is the direction wanted here.
    // A second entry from the map would break the rule that the whole list ends in map_sr_.
    return project(geometry, transformation->get_inverse());
}

bool Projection_cache::wgs84_to_map(const Point_2D& lon_lat, Point_2D& out)
{
    if (map_is_wgs84_) {
        out = lon_lat;
        return true;
    }
    try {
        // out is written in one assignment after the projection has finished. So lon_lat and out
        // may be the same object, as in UPS_grid::get_axis, and an exception leaves out as it was.
        out = xy_of(project_from_wgs84(std::make_shared<Geometry::Point>(lon_lat)));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool Projection_cache::to_map(const std::shared_ptr<Spatial_reference>& source, const Point_2D& in, Point_2D& out)
{
    // Equal systems copy the point without building a transformation. A null source skips this
    // test and reaches project_to_map, which hands the coordinates back unchanged.
    if (source != nullptr && map_sr_->equals(*source)) {
        out = in;
        return true;
    }
    try {
        out = xy_of(project_to_map(source, std::make_shared<Geometry::Point>(in)));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool Projection_cache::is_pannable()
{
    if (!pannable_known_) {
        pannable_ = map_sr_->is_pannable();
        // Set after the answer is stored, so a query that throws is repeated on the next call.
        pannable_known_ = true;
    }
    return pannable_;
}

std::shared_ptr<Projection_cache> make_projection_cache(std::shared_ptr<Spatial_reference> map_sr)
{
    if (map_sr == nullptr)
        return nullptr;
    return std::make_shared<Projection_cache>(std::move(map_sr));
}

} // namespace Vexa_runtimecore::Map_renderer
