#include "geometry/spatial_reference/Projection_transformation.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/Projection_transformation_cache.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "projection/core/pe_log.h"
#include "projection/core/pe_object.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// Projecting between two datums without a shift moves points by up to some
// hundred metres: said once per pair in the engine's log.
void log_missing_datum_shift(int from, int to)
{
    static std::mutex& mutex = *new std::mutex;
    static std::set<std::pair<int, int>>& logged = *new std::set<std::pair<int, int>>;
    std::lock_guard<std::mutex> lock(mutex);
    if (!logged.insert({ from, to }).second)
        return;
    std::string message = "no geographic transformation from " + std::to_string(from) + " to " + std::to_string(to)
        + "; coordinates are not shifted between the datums";
    pe_log_report(PE_ERR_SEVERITY_INFO, PE_ERR_CATEGORY_FACTORY, "Projection_transformation::create", message.c_str());
}

} // namespace

std::shared_ptr<Projection_transformation> Projection_transformation::create(
    const std::shared_ptr<Spatial_reference>& input, const std::shared_ptr<Spatial_reference>& output)
{
    double nan = std::numeric_limits<double>::quiet_NaN();
    return create_with_extent(input, output, nan, nan, nan, nan);
}

std::shared_ptr<Projection_transformation> Projection_transformation::create_with_extent(
    const std::shared_ptr<Spatial_reference>& input, const std::shared_ptr<Spatial_reference>& output, double xmin,
    double ymin, double xmax, double ymax)
{
    if (input == nullptr || output == nullptr)
        throw_invalid_argument("!input_SR || !output_SR");
    Envelope_2D extent;
    if (!std::isnan(xmin))
        extent.set_coords(xmin, ymin, xmax, ymax);
    bool input_has_system = input->get_coordinate_system_type() != Spatial_reference::local;
    bool output_has_system = output->get_coordinate_system_type() != Spatial_reference::local;
    if (!input_has_system || !output_has_system) {
        if (input_has_system || output_has_system)
            Projection_transformation_cache::instance();
        return std::make_shared<Projection_transformation_impl>(input, output, nullptr, nullptr);
    }
    int n = input->get_gcs()->get_wkid();
    int m = output->get_gcs()->get_wkid();
    if ((n > 0 && n == m) || input->get_gcs()->same_coord_sys(*output->get_gcs()))
        return std::make_shared<Projection_transformation_impl>(input, output, nullptr, nullptr);

    Projection_transformation_cache& cache = Projection_transformation_cache::instance();
    auto key = std::make_shared<Projection_transformation_impl::Proj_transform_key>(input, output, extent);
    {
        std::lock_guard<std::mutex> lock(cache.mutex());
        if (std::shared_ptr<Projection_transformation> cached = cache.lookup(key))
            return cached;
    }
    // The engine's search for the steps between two datums and the default
    // steps of the data home arrive with the transformation providers; until
    // then no chain is found, and the pair is said in the log.
    log_missing_datum_shift(n, m);
    auto made = std::make_shared<Projection_transformation_impl>(input, output, nullptr, nullptr);
    std::lock_guard<std::mutex> lock(cache.mutex());
    if (std::shared_ptr<Projection_transformation> cached = cache.lookup(key))
        return cached;
    cache.add(key, made);
    return made;
}

std::shared_ptr<Projection_transformation> Projection_transformation::create_with_geographic_transformation(
    const std::shared_ptr<Spatial_reference>& input, const std::shared_ptr<Spatial_reference>& output,
    const std::shared_ptr<Composite_geographic_transformation>& geographic_transformation, const std::uint16_t* options)
{
    return std::make_shared<Projection_transformation_impl>(input, output, geographic_transformation, options);
}

} // namespace Vexa_runtimecore::Geometry
