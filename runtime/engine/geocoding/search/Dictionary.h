#pragma once

#include "geocoding/search/Search_browser_range.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Match_browser_vector;
class Relationship;
class Search_strategy;

// A dictionary of the search index: keys with key ids, searched exactly or
// fuzzily with scores per end position. Not for concurrent searches; use
// clones, which share the keys.
class Dictionary : public std::enable_shared_from_this<Dictionary>
{
public:
    virtual ~Dictionary() = default;

    // Another dictionary over the same keys with caches of its own.
    virtual std::shared_ptr<Dictionary> clone() = 0;
    virtual void reset_caches() = 0;
    // The id ranges of the keys that the whole text matches.
    virtual std::shared_ptr<Search_browser_range> find_whole(std::u16string_view key, Search_strategy& strategy) = 0;
    // For every position of `key` at which a key can end, the keys matching
    // the text up to there. `exact_flags` is absent or holds a byte per
    // character of `key`; a non-zero byte makes that position exact. False,
    // and `out` unchanged, when nothing matches.
    virtual bool find(std::u16string_view key, const std::uint8_t* exact_flags, bool direct, Search_strategy& strategy,
        bool prefix_completion, std::shared_ptr<Match_browser_vector>& out)
        = 0;
    virtual std::uint32_t key_count() const = 0;
    // The text of a key; `out` stays valid until the next call on this
    // dictionary. Always true or an exception.
    virtual bool key_text(std::uint32_t key_id, std::u16string_view& out) = 0;
    // The number of the locator dictionary this one belongs to.
    virtual std::uint32_t id() const = 0;
    virtual void attach_word_dictionary(
        std::shared_ptr<Dictionary> dictionary, std::shared_ptr<Relationship> relationship, std::u16string splitters)
        = 0;
    virtual void attach_standard_dictionary(
        std::shared_ptr<Dictionary> dictionary, std::shared_ptr<Relationship> relationship)
        = 0;
    virtual void set_match_empty(bool match_empty) = 0;
};

// A dictionary built in memory from keys sorted by code units without
// repeats (at least one); key ids in that order, dictionary number 0.
std::shared_ptr<Dictionary> build_dictionary(const std::vector<std::u16string>& sorted_keys);

} // namespace Vexa_runtimecore::Geocoding
