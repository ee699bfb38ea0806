/*
 * Fetches named values from a Property_set as bool, int, double or text, and copies whole sets.
 * The typed readers differ only in the conversion they hand to one template, which chooses between
 * stored value and default.
 */
#include "geocoding/common/property_readers.h"

#include <vector>

namespace Vexa_runtimecore::Geocoding {

namespace {

// Reads the key, converted, or the default when it is absent.
template <typename T, typename Convert>
void read_property(Property_set& properties, const std::string& key, const T& default_value, T& out, Convert convert)
{
    Variant value;
    // The lookup's result decides, not the value's content. `convert` runs only for a key that was
    // found, and if it throws, `out` keeps what it held before.
    out = properties.get_property(key, value) ? convert(value) : default_value;
}

} // namespace

void read_bool_property(Property_set& properties, const std::string& key, bool default_value, bool& out)
{
    read_property(properties, key, default_value, out, [](const Variant& v) { return v.to_bool(); });
}

void read_int_property(Property_set& properties, const std::string& key, std::int32_t default_value, std::int32_t& out)
{
    read_property(properties, key, default_value, out, [](const Variant& v) { return v.to_int(); });
}

void read_double_property(Property_set& properties, const std::string& key, double default_value, double& out)
{
    read_property(properties, key, default_value, out, [](const Variant& v) { return v.to_double(); });
}

void read_string_property(
    Property_set& properties, const std::string& key, const std::u16string& default_value, std::u16string& out)
{
    read_property(properties, key, default_value, out, [](const Variant& v) { return v.to_wstring(); });
}

void copy_properties(Property_set& source, Property_set& target, Property_copy how)
{
    std::vector<std::string> names;
    source.get_property_names(names);
    for (const std::string& name : names) {
        // Declared inside the loop so that each name starts with a fresh Variant, since the move
        // below may leave this one emptied.
        Variant value;
        source.get_property(name, value);
        // The cast to const makes the copy branch pick an overload that cannot take over `value`.
        if (how == Property_copy::move)
            target.set_property(name, std::move(value));
        else
            target.set_property(name, static_cast<const Variant&>(value));
    }
}

} // namespace Vexa_runtimecore::Geocoding
