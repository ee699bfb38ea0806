// Fuzz entry: the input, split into lines as a locator property file is, goes
// through the line parser into a property map and then into a property set.
// Every entry's key and value are trimmed, and every property value is valid
// UTF-16 text that converts back to UTF-8 without loss.

#include "common/text/utf_text.h"
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/locator/locator_property_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

bool is_blank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool trimmed(const std::string& text)
{
    return text.empty() || (!is_blank(text.front()) && !is_blank(text.back()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Geocoding::Locator_property_map map;
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        std::string key;
        std::string value;
        if (Geocoding::parse_property_line(input.substr(start, end - start), key, value)) {
            if (!trimmed(key) || !trimmed(value) || key.find('=') != std::string::npos)
                std::abort();
            map.emplace(std::move(key), std::move(value));
        }
        start = end + 1;
    }
    Geocoding::Property_set_impl set;
    Geocoding::fill_property_set(map, set);
    std::vector<std::string> names;
    set.get_property_names(names);
    for (const std::string& name : names) {
        Geocoding::Variant value;
        if (!set.get_property(name, value))
            std::abort();
        std::string utf8;
        Vexa_runtimecore::Common::wide_to_utf8_dropping(value.to_wstring(), utf8);
        if (Vexa_runtimecore::Common::utf8_to_wide(utf8) != value.to_wstring())
            std::abort();
    }
    return 0;
}
