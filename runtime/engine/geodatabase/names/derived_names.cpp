/*
 * Checks names against a length limit and a reserved marker, and derives view, index and spatial
 * index table names from existing ones. Derivation starts from unquoted names, and only the
 * spatial index name is quoted again. Cuts are made in bytes, while validity counts UTF-8
 * characters once a name exceeds 128 bytes.
 */
#include "geodatabase/names/derived_names.h"

#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"

#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr std::size_t name_limit = 128;
// Leaves room for the four bytes of "_evw": 124 + 4 = 128.
constexpr std::size_t view_base_limit = 124;

} // namespace

bool is_valid_name(const std::string& name)
{
    if (name.find("_____") != std::string::npos)
        return false;
    if (name.size() <= name_limit)
        return true;
    std::size_t characters = 0;
    for (unsigned char c : name) {
        // Bytes of the form 10xxxxxx continue a character, so skipping them counts characters: 100
        // two-byte letters take 200 bytes and still pass.
        if ((c & 0xC0) != 0x80)
            ++characters;
    }
    return characters <= name_limit;
}

std::string editable_view_name(const std::string& table_name)
{
    std::string view = unquote_identifier(table_name);
    if (view.size() > view_base_limit)
        view.resize(view_base_limit);
    view += "_evw";
    // The cut already keeps the view within 128 bytes, so what can fail here is the "_____"
    // marker. The suffix can complete it: a base ending in four underscores gains the fifth from
    // "_evw".
    if (!is_valid_name(view))
        raise<Name_longer_than_128_characters_exception>(view);
    return view;
}

std::string shorten_name(const std::string& name, std::size_t max_length)
{
    std::string result = unquote_identifier(name);
    // Positions are those of the name as passed in, so the quote of a quoted
    // name takes position 0 and its first letter is tested too; each tested
    // vowel removes the first equal byte that remains.
    for (std::size_t i = 1; i < name.size(); ++i) {
        const char c = name[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        // For "Parcels" the a and then the e are removed, giving "Prcls".
        if (std::string_view("aeiou").find(lower) == std::string_view::npos || name[i - 1] == '_')
            continue;
        const std::size_t found = result.find(c);
        if (found != std::string::npos)
            result.erase(found, 1);
    }
    if (result.size() > max_length)
        result.resize(max_length);
    return result;
}

std::string spatial_index_table_name(const std::string& table_name, const std::string& column_name, int kind)
{
    std::string name;
    switch (kind) {
    case 0:
        name = "VIRTUALXY";
        break;
    // Both parts are unquoted before joining so that no inner quotes end up in the name; the whole
    // is quoted once at the end. Table roads and column shape give st_spindex__roads_shape here
    // and rtree_roads_shape for kind 2.
    case 1:
        name = "st_spindex__" + unquote_identifier(table_name) + "_" + unquote_identifier(column_name);
        break;
    case 2:
        name = "rtree_" + unquote_identifier(table_name) + "_" + unquote_identifier(column_name);
        break;
    default:
        break;
    }
    return quote_identifier(name);
}

} // namespace Vexa_runtimecore::Geodatabase
