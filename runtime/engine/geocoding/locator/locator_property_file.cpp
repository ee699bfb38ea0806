/*
 * Turns the text of a locator property file into a map of key and value entries, and that map into
 * a property set. Reading keeps repeated keys as separate entries and leaves joining them to
 * fill_property_set, so a caller can look at the map before any property is built.
 */
#include "geocoding/locator/locator_property_file.h"

#include "common/errors/Common_exceptions.h"
#include "common/text/utf_text.h"
#include "geocoding/common/Property_set.h"
#include "geocoding/common/text_fold.h"

#include <fstream>

namespace Vexa_runtimecore::Geocoding {

bool parse_property_line(std::string_view line, std::string& key, std::string& value)
{
    line = trim_white_space(line);
    if (line.empty() || line.front() == ';')
        return false;
    const std::size_t equals = line.find('=');
    std::string_view value_text = equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
    key = trim_white_space(line.substr(0, equals));
    value_text = trim_white_space(value_text);
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value_text.size() >= 2 && value_text.front() == '"' && value_text.back() == '"')
        value_text = trim_white_space(value_text.substr(1, value_text.size() - 2));
    value = value_text;
    return true;
}

void read_locator_property_file(const std::string& path, Locator_property_map& map)
{
    map.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw Common::File_not_found_exception();
    std::string line;
    std::string key;
    std::string value;
    while (std::getline(file, line)) {
        // Moving from key and value is fine across turns, since parse_property_line assigns both
        // again before it returns true.
        if (parse_property_line(line, key, value))
            map.emplace(std::move(key), std::move(value));
    }
}

void fill_property_set(const Locator_property_map& map, Property_set& properties)
{
    for (auto entry = map.begin(); entry != map.end();) {
        // Jumping to the end of the run visits each key once: entries "a=1" and "a=2" become one
        // property "1|2".
        const auto last = map.upper_bound(entry->first);
        std::string joined = entry->second;
        for (auto next = std::next(entry); next != last; ++next) {
            joined += '|';
            joined += next->second;
        }
        properties.set_property(entry->first, Variant(Common::utf8_to_wide(joined)));
        entry = last;
    }
}

} // namespace Vexa_runtimecore::Geocoding
