#pragma once

#include "geocoding/search/Match_result_item.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Charset;
class Dictionary;
class Parse_text;
class Search_strategy;
class Synonym_dictionary;
class Text_variants;

// The matches of one dictionary symbol at one place of the text, taken one
// at a time as the grammar walk asks again on backtracking: the dictionary's
// hits for the text as it stands, or for each of its synonym variants in
// turn (the variant written into the text while its hits are offered).
// Longer matches come first within a search.
class Dictionary_symbol_match
{
public:
    // Synonym variants one symbol may try at one place: far more than the
    // rewritings of a real address, and a bound on the searches that an
    // input made of many synonyms can cause.
    static constexpr std::size_t variant_budget = 256;

    // Without `variants` (or in exact mode) the text is searched as it
    // stands. The text, the dictionary and the strategy must outlive it.
    Dictionary_symbol_match(Parse_text& text, std::size_t offset, Dictionary& dictionary, Search_strategy& strategy,
        const Synonym_dictionary* variants, const Charset* separators, bool exact_mode);
    // Puts the text back as it was typed.
    ~Dictionary_symbol_match();
    Dictionary_symbol_match(const Dictionary_symbol_match&) = delete;
    Dictionary_symbol_match& operator=(const Dictionary_symbol_match&) = delete;

    // The next match whose following unit passes the right boundary mode:
    // the text offset after it and the dictionary's hits. False when spent.
    bool next(std::uint8_t right_mode, std::size_t& end_offset, std::shared_ptr<Search_browser>& hits);
    // No further variant is searched (the request has its perfect candidate).
    void stop_variants() { variants_stopped_ = true; }
    std::size_t variants_searched() const { return variants_searched_; }

private:
    bool search(std::size_t length);

    Parse_text& text_;
    std::size_t offset_;
    Dictionary& dictionary_;
    Search_strategy& strategy_;
    const Charset* separators_;
    bool exact_mode_;
    std::unique_ptr<Text_variants> variants_;
    std::shared_ptr<Match_browser> matches_;
    bool searched_plain_ = false;
    bool variants_stopped_ = false;
    std::size_t variants_searched_ = 0;
};

} // namespace Vexa_runtimecore::Geocoding
