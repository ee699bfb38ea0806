#pragma once

#include "geocoding/locator/Geocoder.h"
#include "geocoding/locator/Locator_settings.h"

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Memory_manager;

// Composites nested deeper than this fail to open.
constexpr std::size_t max_composite_depth = 8;

// Opens the locator that a locator property file (".loc") describes: a
// composite when it has a "CL.Locator" line (any case), else a single
// locator. invalid_argument "Locator path cannot be empty" for an empty
// path; File_not_found_exception when the file cannot be read; failures of
// the locators pass through.
std::unique_ptr<Geocoder> open_locator(const std::string& path, const Locator_settings& settings);

// The form a composite opens its children with: their shared memory manager
// (empty: the locator makes its own) and the weakly canonical paths of the
// composites being opened around it. A composite already among them, or one
// more than max_composite_depth deep, fails with
// Invalid_locator_properties_exception.
std::unique_ptr<Geocoder> open_locator(const std::string& path, const Locator_settings& settings,
    const std::shared_ptr<Memory_manager>& memory_manager, const std::vector<std::string>& open_composites);

} // namespace Vexa_runtimecore::Geocoding
