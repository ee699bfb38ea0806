/*
 * Chooses the datum shift between two spatial references and builds the transformation that
 * carries it. Requests with a local system or one shared geographic system are answered at once
 * without a chain. The others go through the transformation cache and, on a miss, through the
 * defaults, the pairs remembered by code and the engine's search. The cache mutex is held for
 * lookups and storing, not for the search, so a second lookup precedes the store. A chain supplied
 * by the caller bypasses all of this.
 */
#include "geometry/spatial_reference/Projection_transformation.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/Composite_geographic_transformation.h"
#include "geometry/spatial_reference/Geog_tran_defaults.h"
#include "geometry/spatial_reference/Geog_tran_quick_ID_cache.h"
#include "geometry/spatial_reference/Projection_transformation_cache.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/search_geographic_transformation.h"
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
    // Both statics are allocated and never deleted, so a thread that still projects during exit
    // can log through them.
    static std::mutex& mutex = *new std::mutex;
    static std::set<std::pair<int, int>>& logged = *new std::set<std::pair<int, int>>;
    std::lock_guard<std::mutex> lock(mutex);
    // The pair is ordered: from 1 to 2 and from 2 to 1 are logged separately. The insert is the
    // test, so the check and the mark are one step under the lock.
    if (!logged.insert({ from, to }).second)
        return;
    std::string message = "no geographic transformation from " + std::to_string(from) + " to " + std::to_string(to)
        + "; coordinates are not shifted between the datums";
    pe_log_report(PE_ERR_SEVERITY_INFO, PE_ERR_CATEGORY_FACTORY, "Projection_transformation::create", message.c_str());
}

// The defaults file, else the pairs remembered by code (also by the latest
// codes of the two systems), else the engine's own search, which a defaults
// file replaces. An area of interest always goes to the search, since the
// remembered pairs know no areas. A pair of codes is remembered with what was
// found, or with an empty chain (no shift applies) so that it is searched
// once. Null or an empty chain means that no shift applies.
std::shared_ptr<Composite_geographic_transformation> default_chain(
    const Spatial_reference& input, const Spatial_reference& output, const Envelope_2D& extent, int n, int m)
{
    std::shared_ptr<Composite_geographic_transformation> chain;
    // The tables below are keyed by positive codes, so a system without one must be searched for
    // here. The result is not put among the remembered pairs, since the codes could not identify
    // it again.
    if (!extent.is_empty() || n < 1 || m < 1) {
        chain = search_geographic_transformation(input, output, extent);
        if (chain == nullptr || chain->get_size() == 0)
            log_missing_datum_shift(n, m);
        return chain;
    }
    std::shared_ptr<Geog_tran_defaults> defaults = Geog_tran_defaults::instance();
    // A hit in the defaults wins over a remembered pair and is not copied into the remembered
    // pairs.
    if (std::shared_ptr<Composite_geographic_transformation> found = defaults->find_transformation(n, m))
        return found;
    std::shared_ptr<Geog_tran_quick_ID_cache> quick = Geog_tran_quick_ID_cache::instance();
    chain = quick->find_transformation(n, m);
    if (chain == nullptr) {
        int latest_n = input.get_gcs()->get_latest_wkid();
        int latest_m = output.get_gcs()->get_latest_wkid();
        // A second lookup pays only if at least one code has changed. With n = 10, m = 20 and
        // latest codes 11 and 20, the pair (11, 20) is tried.
        if (latest_n != n || latest_m != m)
            chain = quick->find_transformation(latest_n, latest_m);
    }
    // An empty chain also returns here: it records an earlier search without a result, and so
    // prevents both a new search and another log call.
    if (chain != nullptr)
        return chain;
    if (!defaults->is_loaded_from_file())
        chain = search_geographic_transformation(input, output, extent);
    if (chain == nullptr || chain->get_size() == 0) {
        log_missing_datum_shift(n, m);
        // Null would read as "not remembered" on the next lookup, so a missing result is stored as
        // an empty chain.
        chain = Composite_geographic_transformation::create();
    }
    quick->add_transformation(n, m, *chain);
    return chain;
}

} // namespace

std::shared_ptr<Projection_transformation> Projection_transformation::create(
    const std::shared_ptr<Spatial_reference>& input, const std::shared_ptr<Spatial_reference>& output)
{
    // NaN in xmin is the mark for no area of interest; create_with_extent then leaves its envelope
    // as constructed.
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
    // Equal codes settle the matter only when positive, because two systems reporting 0 may still
    // differ. Otherwise the coordinate-system values are compared. For example, 4326 to 4326 needs
    // no shift, while 4326 to 4269 goes on to the cache.
    if ((n > 0 && n == m) || input->get_gcs()->same_coord_sys(*output->get_gcs()))
        return std::make_shared<Projection_transformation_impl>(input, output, nullptr, nullptr);

    Projection_transformation_cache& cache = Projection_transformation_cache::instance();
    // The key holds the full references, not their geographic systems. Two projected systems over
    // the same datums therefore get separate entries here but can share one remembered pair of
    // codes.
    auto key = std::make_shared<Projection_transformation_impl::Proj_transform_key>(input, output, extent);
    {
        std::lock_guard<std::mutex> lock(cache.mutex());
        if (std::shared_ptr<Projection_transformation> cached = cache.lookup(key))
            return cached;
    }
    std::shared_ptr<Composite_geographic_transformation> chain = default_chain(*input, *output, extent, n, m);
    // From here on, null alone means no datum shift; the empty chain is only a marker for the
    // remembered pairs.
    if (chain != nullptr && chain->get_size() == 0)
        chain = nullptr;
    auto made = std::make_shared<Projection_transformation_impl>(input, output, chain, nullptr);
    std::lock_guard<std::mutex> lock(cache.mutex());
    // Another thread may have stored the same key during the search. Its object is returned and
    // ours dropped, so callers share one instance.
    if (std::shared_ptr<Projection_transformation> cached = cache.lookup(key))
        return cached;
    cache.add(key, made);
    return made;
}

std::shared_ptr<Projection_transformation> Projection_transformation::create_with_geographic_transformation(
    const std::shared_ptr<Spatial_reference>& input, const std::shared_ptr<Spatial_reference>& output,
    const std::shared_ptr<Composite_geographic_transformation>& geographic_transformation, const std::uint16_t* options)
{
    // The constructor checks the references and the chain, so this throws for a null reference, or
    // for a non-empty chain when exactly one side or two distinct sides are local.
    return std::make_shared<Projection_transformation_impl>(input, output, geographic_transformation, options);
}

} // namespace Vexa_runtimecore::Geometry
