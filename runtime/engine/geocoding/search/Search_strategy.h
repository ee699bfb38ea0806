#pragma once

#include "geocoding/search/Transition_set.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geocoding {

// How tolerant a dictionary search may be at each position of a query.
// The key passed to `transitions` is the searched text; its end counts as
// the end of the text, nothing after it is read.
class Search_strategy
{
public:
    Search_strategy();
    virtual ~Search_strategy() = default;
    Search_strategy(const Search_strategy&) = delete;
    Search_strategy& operator=(const Search_strategy&) = delete;

    // Throws std::out_of_range at or past the key's end, before `out` is touched.
    virtual void transitions(std::u16string_view key, std::uint32_t position, Transition_set& out) = 0;
    virtual std::uint32_t allowed_errors(std::uint32_t position) const = 0;
    virtual const std::u16string& end_characters() const = 0;
    virtual double substitution_cost(char16_t query, char16_t dictionary) const = 0;
    virtual double indel_cost(char16_t c) const = 0;
    virtual double doubled_letter_cost(char16_t c) const = 0;
    virtual void set_edits_enabled(bool enabled) = 0;
    virtual void set_level(double level, bool* changed) = 0;

    // What a cached search result depends on besides the query: which
    // strategy (a number no other strategy of the process gets), its level
    // and whether edits are on.
    std::uint64_t identity() const { return identity_; }
    virtual double level() const { return 0.0; }
    virtual bool edits_enabled() const { return true; }

private:
    std::uint64_t identity_;
};

} // namespace Vexa_runtimecore::Geocoding
