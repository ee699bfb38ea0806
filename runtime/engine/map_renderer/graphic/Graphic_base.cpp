/*
 * Looks attributes up by name in an ordered map, singly or in bulk. The bulk readers advance
 * through the wanted names and the stored map side by side, which works only while both follow the
 * byte order of compare_names; a name out of order could be missed.
 */
#include "map_renderer/graphic/Graphic_base.h"

namespace Vexa_runtimecore::Map_renderer {

namespace {

// The order of std::less on the names, without a library call per pair:
// attribute names are short.
int compare_names(const std::string& a, const std::string& b)
{
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        // Compared as unsigned, as std::string does, so bytes from 128 up sort after ASCII where
        // char is signed too.
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

const Variant& Graphic_base::attribute(const std::string& name) const
{
    const auto found = attributes_.find(name);
    return found == attributes_.end() ? empty_value_ : found->second;
}

void Graphic_base::read_attributes(Attribute_map& wanted) const
{
    auto stored = attributes_.begin();
    for (auto& [name, value] : wanted) {
        // Starting at 1 makes an exhausted map count as no match.
        int order = 1;
        while (stored != attributes_.end() && (order = compare_names(stored->first, name)) < 0)
            ++stored;
        value = stored != attributes_.end() && order == 0 ? stored->second : empty_value_;
    }
}

void Graphic_base::find_attributes(
    const std::vector<const std::string*>& names, std::vector<const Variant*>& values, const Variant& absent) const
{
    auto stored = attributes_.begin();
    for (std::size_t i = 0; i < names.size(); ++i) {
        int order = 1;
        while (stored != attributes_.end() && (order = compare_names(stored->first, *names[i])) < 0)
            ++stored;
        // values must already have an entry for each name. The walk stays on a match, so a
        // repeated name finds it again.
        values[i] = stored != attributes_.end() && order == 0 ? &stored->second : &absent;
    }
}

void Graphic_base::set_attribute(const std::string& name, const Variant& value)
{
    attributes_.insert_or_assign(name, value);
}

void Graphic_base::set_attributes_from_json(const std::string& text, const Attribute_schema& schema)
{
    attributes_ = parse_attributes_json(text, schema);
}

} // namespace Vexa_runtimecore::Map_renderer
