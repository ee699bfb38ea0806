/*
 * Steps one pointer through the word's and then each alternative's zero-terminated text, stopping
 * on every terminator before moving on.
 */
#include "geocoding/data/Word_alternatives_cursor.h"

namespace Vexa_runtimecore::Geocoding {

bool Word_alternatives_cursor::next_char()
{
    if (!current_) {
        current_ = text_.c_str();
        next_alternative_ = 0;
    } else if (*current_ != 0) {
        ++current_;
    } else if (next_alternative_ < alternatives_.size()) {
        // An empty alternative lands on its terminator at once, giving another false.
        current_ = alternatives_[next_alternative_++].c_str();
    } else {
        current_ = nullptr;
    }
    return current_ && *current_ != 0;
}

} // namespace Vexa_runtimecore::Geocoding
