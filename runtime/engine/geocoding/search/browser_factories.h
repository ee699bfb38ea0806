#pragma once

#include "geocoding/search/Match_browser_vector.h"
#include "geocoding/search/Search_browser_range.h"
#include "geocoding/search/Search_browser_vector.h"

#include <vector>

// The browsers' factories; each browser comes back reset. Ties are kept in
// the order given.
namespace Vexa_runtimecore::Geocoding {

std::shared_ptr<Search_browser_range> make_range_browser(std::vector<Id_range> ranges);
std::shared_ptr<Search_browser_vector> make_vector_browser(std::vector<Search_result_item> items);
// One item {id, inexact, 0.0} per id.
std::shared_ptr<Search_browser_vector> make_vector_browser(const std::vector<std::uint32_t>& ids);
std::shared_ptr<Match_browser_vector> make_match_browser(std::vector<Match_result_item> items);

} // namespace Vexa_runtimecore::Geocoding
