/*
 * Turns a character group into the string of characters it matches.
 */
#include "geocoding/search/Character_table.h"

#include "geocoding/common/text_fold.h"

namespace Vexa_runtimecore::Geocoding {

std::u16string Character_table::Group::matched_characters() const
{
    if (exact)
        return characters;
    std::u16string upper = characters;
    std::u16string lower = characters;
    to_upper_text(upper);
    to_lower_text(lower);
    // For "a-" this gives "A-a-"; a character without case forms appears twice.
    return upper + lower;
}

} // namespace Vexa_runtimecore::Geocoding
