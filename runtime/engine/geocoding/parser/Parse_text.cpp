#include "geocoding/parser/Parse_text.h"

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
    buffer_.exact.assign(buffer_.text.size(), false);
}

} // namespace Vexa_runtimecore::Geocoding
