/*
 * Reads a locator file into a map once and lets a single key decide whether a composite or a
 * single locator is built from it. A composite receives the map itself and the chain of composite
 * paths down to its own, while a single locator receives a property set made from the map.
 */
#include "geocoding/locator/open_locator.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/locator/Composite_locator.h"
#include "geocoding/locator/Orbique_locator.h"
#include "geocoding/locator/locator_property_file.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

namespace {

std::string canonical_form(const std::string& path)
{
    // The error_code overload reports failure without throwing, and the path then stands as given.
    // The canonical form lets two spellings of one file compare equal in the chain.
    std::error_code error;
    const auto canonical = std::filesystem::weakly_canonical(std::filesystem::u8path(path), error);
    return error ? path : canonical.u8string();
}

} // namespace

std::unique_ptr<Geocoder> open_locator(const std::string& path, const Locator_settings& settings)
{
    return open_locator(path, settings, nullptr, {});
}

std::unique_ptr<Geocoder> open_locator(const std::string& path, const Locator_settings& settings,
    const std::shared_ptr<Memory_manager>& memory_manager, const std::vector<std::string>& open_composites)
{
    if (path.empty())
        throw std::invalid_argument("Locator path cannot be empty");
    Locator_property_map map;
    read_locator_property_file(path, map);
    if (map.count("CL.Locator") > 0) {
        std::vector<std::string> chain = open_composites;
        chain.push_back(canonical_form(path));
        // The chain already counts this file, so eight nested composites pass and a ninth fails.
        // The search runs over open_composites because chain holds the new path itself.
        if (chain.size() > max_composite_depth
            || std::find(open_composites.begin(), open_composites.end(), chain.back()) != open_composites.end())
            throw Invalid_locator_properties_exception();
        return std::make_unique<Composite_locator>(path, map, settings, memory_manager, chain);
    }
    auto properties = std::make_shared<Property_set_impl>();
    fill_property_set(map, *properties);
    return std::make_unique<Orbique_locator>(path, properties, settings, memory_manager);
}

} // namespace Vexa_runtimecore::Geocoding
