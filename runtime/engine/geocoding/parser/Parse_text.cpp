#include "geocoding/parser/Parse_text.h"

namespace Vexa_runtimecore::Geocoding {

Parse_text::Parse_text()
{
    units_.reserve(initial_capacity);
    exact_.reserve(initial_capacity);
    clear();
}

void Parse_text::assign(std::u16string_view text)
{
    units_.assign(1, u'\0');
    units_.append(text);
    exact_.assign(text.size(), false);
}

} // namespace Vexa_runtimecore::Geocoding
