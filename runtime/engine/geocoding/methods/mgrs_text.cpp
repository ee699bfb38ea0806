/*
 * Assembles an MGRS text from its pieces, bringing both coordinates to equal length.
 */
#include "geocoding/methods/mgrs_text.h"

#include "geocoding/common/text_fold.h"
#include "geocoding/methods/trim_wide_text.h"

namespace Vexa_runtimecore::Geocoding {
namespace {

std::u16string five_digits(std::u16string digits)
{
    // With five zeros appended first, the resize only ever cuts: 12 becomes 1200000, then 12000.
    digits += u"00000";
    digits.resize(5);
    return digits;
}

} // namespace

std::u16string build_mgrs_text(const Mgrs_pieces& pieces)
{
    std::u16string location = pieces.location;
    if (location.size() < 2)
        return {};
    std::u16string easting;
    std::u16string northing;
    const std::size_t blank = location.find(u' ');
    if (blank == std::u16string::npos) {
        // 123 becomes 1230, which splits into 12 and 30.
        if (location.size() % 2 == 1)
            location += u'0';
        easting = location.substr(0, location.size() / 2);
        northing = location.substr(location.size() / 2);
    } else {
        easting = location.substr(0, blank);
        // Only the first blank splits, so further blanks must go or they would take up digit
        // places.
        northing = trim_wide_text(location.substr(blank + 1));
    }
    std::u16string text = pieces.polar ? std::u16string() : pieces.zone;
    text += pieces.band + pieces.square + five_digits(easting) + five_digits(northing);
    text = trim_wide_text(text);
    to_upper_text(text);
    return text;
}

} // namespace Vexa_runtimecore::Geocoding
