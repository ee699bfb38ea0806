/*
 * Builds the lenient character table and the small dictionaries that searches run on, and flattens
 * a search's nested result iterators into a plain map. `search` drains the matches of one `find`
 * call and, within each match, its results, so that a test can compare hits by end position.
 */
#include "search_fixture.h"

#include "geocoding/search/Dictionary_tree.h"
#include "tree_fixture.h"

namespace geocoding_test {

Geocoding::Character_table permissive_table(const std::u16string& alphabet, std::uint32_t errors)
{
    Geocoding::Character_table table;
    table.name = "default";
    table.rules.push_back({ alphabet, alphabet, 10.0, 0.0, false, 2 });
    table.list_a.push_back({ alphabet, 10.0, 0.0, true });
    table.allowances.push_back({ { errors }, 10.0 });
    return table;
}

std::map<std::uint32_t, std::vector<Hit>> search(Geocoding::Dictionary& dictionary, std::u16string_view key,
    Geocoding::Search_strategy& strategy, const std::uint8_t* exact_flags, bool direct, bool prefix_completion)
{
    std::map<std::uint32_t, std::vector<Hit>> hits;
    std::shared_ptr<Geocoding::Match_browser_vector> out;
    if (!dictionary.find(key, exact_flags, direct, strategy, prefix_completion, out))
        return hits;
    Geocoding::Match_result_item match;
    while (out->next(match)) {
        // The list is made before any result is read, so a match without results still leaves an
        // empty entry, and matches with the same end position share one list.
        auto& list = hits[match.end_position];
        Geocoding::Search_result_item item;
        while (match.results->next(item))
            list.push_back({ item.id, item.exact, item.score });
    }
    return hits;
}

std::shared_ptr<Geocoding::Dictionary_impl> dictionary_of(std::vector<std::u16string> keys)
{
    auto dictionary = std::make_shared<Geocoding::Dictionary_impl>();
    dictionary->attach_tree(Geocoding::build_tree(sorted_unique(std::move(keys))), 3, nullptr);
    return dictionary;
}

} // namespace geocoding_test
