/*
 * Orders property keys by length first and then by bytes with ASCII case folded, so a multimap
 * lookup finds a key in whatever case the file spells it.
 */
#include "geocoding/locator/Locator_property_map.h"

namespace Vexa_runtimecore::Geocoding {

namespace {

unsigned char key_byte_upper(char c)
{
    // Without the unsigned cast, UTF-8 bytes from 0x80 up could compare as negative.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

} // namespace

bool Locator_property_key_order::operator()(std::string_view a, std::string_view b) const
{
    if (a.size() != b.size())
        return a.size() < b.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        const unsigned char ua = key_byte_upper(a[i]);
        const unsigned char ub = key_byte_upper(b[i]);
        if (ua != ub)
            return ua < ub;
    }
    return false;
}

} // namespace Vexa_runtimecore::Geocoding
