// Fuzz entry: the input as one text goes through parse_number_text; a text
// that reads as a number becomes an Int or a Double, any other stays as it was.

#include "fuzz_text.h"

#include "geocoding/common/Variant.h"
#include "geocoding/methods/parse_number_text.h"

#include <cstdlib>

namespace Geocoding = Vexa_runtimecore::Geocoding;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::u16string text = Geocoding::Testing::fuzz_units(data, size);
    Geocoding::Variant value(text);
    const bool read = Geocoding::parse_number_text(value);
    const auto kind = value.kind();
    if (read ? (kind != Geocoding::Variant_kind::Int && kind != Geocoding::Variant_kind::Double)
             : (kind != Geocoding::Variant_kind::String || value.to_wstring() != text))
        std::abort();
    return 0;
}
