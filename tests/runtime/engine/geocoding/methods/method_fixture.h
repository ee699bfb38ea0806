#pragma once

#include "geocoding/common/Plugin_method.h"
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/methods/Plugin_factory.h"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geocoding::Testing {

// Arguments from values, refusing reads past the count as the virtual
// method value does. An argument may carry a raw value of its own (the
// per-character flags of an input value) beside the value it reads as.
class Argument_list : public Value_buffer
{
public:
    explicit Argument_list(std::vector<Variant> values)
        : values_(std::move(values))
    { }
    std::uint32_t get_count() override { return static_cast<std::uint32_t>(values_.size()); }
    bool get_value(std::int32_t index, Variant& value) override
    {
        get_value_ref(index);
        value = values_[static_cast<std::size_t>(index)];
        return true;
    }
    const Variant& get_value_ref(std::int32_t index) override
    {
        if (index < 0 || static_cast<std::size_t>(index) >= values_.size())
            throw std::out_of_range("Field index is out of range");
        const auto raw = raw_values_.find(index);
        return raw != raw_values_.end() ? raw->second : values_[static_cast<std::size_t>(index)];
    }
    void set_raw_value(std::int32_t index, Variant raw) { raw_values_[index] = std::move(raw); }

private:
    std::vector<Variant> values_;
    std::map<std::int32_t, Variant> raw_values_;
};

inline Variant text(const char16_t* t)
{
    return Variant(std::u16string(t));
}
inline Variant integer(std::int32_t i)
{
    return Variant::make_int(i);
}
inline Variant boolean(bool b)
{
    return Variant::make_bool(b);
}

using Parameters = std::vector<std::pair<std::string, Variant>>;

// The named method given its parameters and the configuration's field map.
inline std::shared_ptr<Plugin_method> make_method(
    const char* name, const Parameters& parameters, const Field_index_map* fields = nullptr)
{
    auto method = create_plugin_method(name);
    Property_set_impl set;
    for (const auto& [key, value] : parameters)
        set.set_property(key, value);
    method->set_parameters(set, nullptr, fields);
    return method;
}

inline Variant evaluate_method(Plugin_method& method, std::vector<Variant> arguments)
{
    Argument_list list(std::move(arguments));
    Variant result;
    method.evaluate(list, nullptr, result);
    return result;
}

// The named method, given its parameters, evaluated once over the arguments.
inline Variant run_method(const char* name, std::vector<Variant> arguments, const Parameters& parameters = {})
{
    return evaluate_method(*make_method(name, parameters), std::move(arguments));
}

} // namespace Vexa_runtimecore::Geocoding::Testing
