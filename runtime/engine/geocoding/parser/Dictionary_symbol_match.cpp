/*
 * Offers a dictionary's matches at one place of the text, one by one. Each call of next continues
 * the current result list; when that is spent it searches again, on the next variant or once on
 * the plain text, until nothing is left. Positions are text offsets, and the same unit sits one
 * higher in the buffer.
 */
#include "geocoding/parser/Dictionary_symbol_match.h"

#include "geocoding/configuration/Text_variants.h"
#include "geocoding/parser/Parse_text.h"
#include "geocoding/parser/boundary_rules.h"
#include "geocoding/search/Dictionary.h"
#include "geocoding/search/Match_browser_vector.h"

namespace Vexa_runtimecore::Geocoding {

Dictionary_symbol_match::Dictionary_symbol_match(Parse_text& text, std::size_t offset, Dictionary& dictionary,
    Search_strategy& strategy, const Synonym_dictionary* variants, const Charset* separators, bool exact_mode)
    : text_(text)
    , offset_(offset)
    , dictionary_(dictionary)
    , strategy_(strategy)
    , separators_(separators)
    , exact_mode_(exact_mode)
{
    if (variants && !exact_mode)
        variants_ = std::make_unique<Text_variants>(text.buffer(), offset + 1, *variants, separators, 0);
}

Dictionary_symbol_match::~Dictionary_symbol_match()
{
    if (variants_)
        variants_->restore();
}

bool Dictionary_symbol_match::search(std::size_t length)
{
    const Text_buffer& buffer = text_.buffer();
    std::vector<std::uint8_t> exact(length);
    for (std::size_t i = 0; i < length; ++i)
        exact[i] = buffer.exact[offset_ + 1 + i] ? 1 : 0;
    std::shared_ptr<Match_browser_vector> found;
    if (!dictionary_.find(std::u16string_view(buffer.text).substr(offset_ + 1, length), exact.data(), exact_mode_,
            strategy_, false, found)
        || !found) {
        // A failed search drops the old matches, so the loop in next moves on to another search
        // and not to stale hits.
        matches_.reset();
        return false;
    }
    matches_ = found;
    matches_->reset();
    return true;
}

bool Dictionary_symbol_match::next(
    std::uint8_t right_mode, std::size_t& end_offset, std::shared_ptr<Search_browser>& hits)
{
    while (true) {
        Match_result_item item;
        // There is no list before the first call, so that call falls through to a search.
        while (matches_ && matches_->next(item)) {
            const std::size_t end = offset_ + item.end_position;
            if (!item.results)
                continue;
            if (check_right_boundary(text_.begin() + end, right_mode, separators_)) {
                end_offset = end;
                hits = item.results;
                return true;
            }
        }
        matches_.reset();
        if (!variants_) {
            if (searched_plain_)
                return false;
            searched_plain_ = true;
            search(text_.length() - offset_);
            continue;
        }
        std::size_t length = 0;
        // The order matters: variants_->next is asked last, so a stopped match or a spent budget
        // does not move on to another variant.
        if (variants_stopped_ || variants_searched_ >= variant_budget || !variants_->next(length))
            return false;
        ++variants_searched_;
        search(length);
    }
}

} // namespace Vexa_runtimecore::Geocoding
