#include "geocoding/parser/Parse_text.h"

#include <algorithm>

namespace Vexa_runtimecore::Geocoding {

Parse_text::Parse_text()
{
    buffer_.text.reserve(initial_capacity);
    buffer_.exact.reserve(initial_capacity);
    clear();
}

void Parse_text::assign(std::u16string_view text)
{
    buffer_.text.assign(1, u'\0');
    buffer_.text.append(text);
    // The walk ends at the zero unit after the text: one inside it is read
    // as a blank, so that what follows it is not lost.
    std::replace(buffer_.text.begin() + 1, buffer_.text.end(), u'\0', u' ');
    buffer_.exact.assign(buffer_.text.size(), false);
}

} // namespace Vexa_runtimecore::Geocoding
