/*
 * Stores and hands out the single value inside a property set entry. Plain kinds live directly in
 * the variant, while a holder of another class is owned through a pointer; copying goes through
 * copy_of, which picks the right way for each alternative, and get turns whichever is held into
 * one Property pointer.
 */
#include "cim_rasterizer/model/Property_value.h"

#include <type_traits>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

template <typename T>
T copy_of(const T& value)
{
    return value;
}

// Overload resolution prefers this non-template for the pointer alternative; the template would
// try to copy a unique_ptr, which does not compile.
std::unique_ptr<Property> copy_of(const std::unique_ptr<Property>& holder)
{
    return holder ? holder->clone() : nullptr;
}

} // namespace

Property_value::Property_value(std::unique_ptr<Property> holder)
{
    // A null holder leaves the variant at monostate, the same state as a default-constructed
    // value.
    if (holder)
        held_ = std::move(holder);
}

Property_value::Property_value(const Property_value& other)
    : held_(std::visit([](const auto& value) -> Held { return copy_of(value); }, other.held_))
{ }

Property_value& Property_value::operator=(const Property_value& other)
{
    // Copied first, so that assigning a value to itself keeps it.
    Property_value copy(other);
    held_ = std::move(copy.held_);
    return *this;
}

const Property* Property_value::get() const
{
    // The result points into this object for the plain kinds, so assigning, moving or destroying
    // the value ends its use.
    return std::visit(
        [](const auto& value) -> const Property* {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, std::unique_ptr<Property>>)
                return value.get();
            else
                return &value;
        },
        held_);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
