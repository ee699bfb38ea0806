/*
 * Walks a terminal symbol's trie over upper-cased text, where a phrase ends at a node that has a
 * child for the zero unit. The match object keeps its node and place between calls, so each retry
 * goes on to a longer phrase, while the static lookup walks a whole text at once.
 */
#include "geocoding/parser/Terminal_symbol_match.h"

#include "geocoding/common/text_fold.h"
#include "geocoding/parser/boundary_rules.h"

namespace Vexa_runtimecore::Geocoding {

bool Terminal_symbol_match::next(std::uint8_t right_mode, const Charset* separators, const char16_t*& end)
{
    while (!spent_ && *position_ != 0) {
        node_ = dictionary_.child(node_, to_upper_unit(*position_));
        if (node_ == Terminal_dictionary::none) {
            // The failed step left node_ at none, which is also the value a walk starts from, so
            // without this flag a retry would begin again at the trie's top.
            spent_ = true;
            break;
        }
        ++position_;
        if (dictionary_.child(node_, u'\0') != Terminal_dictionary::none
            && check_right_boundary(position_, right_mode, separators)) {
            end = position_;
            return true;
        }
    }
    spent_ = true;
    return false;
}

std::vector<const Symbol*> Terminal_symbol_match::phrase_tags(
    const Terminal_dictionary& dictionary, std::u16string_view text)
{
    std::uint32_t node = Terminal_dictionary::none;
    for (char16_t unit : text) {
        node = dictionary.child(node, to_upper_unit(unit));
        if (node == Terminal_dictionary::none)
            return {};
    }
    const std::uint32_t end = dictionary.child(node, u'\0');
    if (end == Terminal_dictionary::none)
        return {};
    const auto& values = dictionary.values(end);
    return std::vector<const Symbol*>(values.begin(), values.end());
}

} // namespace Vexa_runtimecore::Geocoding
