#pragma once

// Strategies and search helpers for the dictionary tests.

#include "geocoding/search/Dictionary_impl.h"
#include "geocoding/search/Match_browser_vector.h"
#include "geocoding/search/Search_strategy_impl.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace geocoding_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;

// A default table in which every character of `alphabet` may stand for any
// other and be skipped, with `errors` allowed at every position.
Geocoding::Character_table permissive_table(const std::u16string& alphabet, std::uint32_t errors);

struct Hit
{
    std::uint32_t id;
    bool exact;
    double score;
};
// The hits of a search by end position; empty when `find` answered false.
std::map<std::uint32_t, std::vector<Hit>> search(Geocoding::Dictionary& dictionary, std::u16string_view key,
    Geocoding::Search_strategy& strategy, const std::uint8_t* exact_flags = nullptr, bool direct = false,
    bool prefix_completion = false);

std::shared_ptr<Geocoding::Dictionary_impl> dictionary_of(std::vector<std::u16string> keys);

} // namespace geocoding_test
