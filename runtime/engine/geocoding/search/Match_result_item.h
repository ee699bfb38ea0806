#pragma once

#include "geocoding/search/Results_browser.h"
#include "geocoding/search/Search_result_item.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geocoding {

using Search_browser = Results_browser<Search_result_item>;

// The hits of a match that reaches `end_position` query characters.
struct Match_result_item
{
    std::uint32_t end_position = 0;
    std::shared_ptr<Search_browser> results;
};

using Match_browser = Results_browser<Match_result_item>;

} // namespace Vexa_runtimecore::Geocoding
