#pragma once

#include "cim_rasterizer/model/Property.h"

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer {

// The value of one entry of a property set, held in place: the plain kinds
// need no heap holder of their own, so that a set and its clones make one
// allocation for all their values. A holder of any other class is owned
// through a pointer and copied by its clone.
class Property_value
{
public:
    // No value: get gives null.
    Property_value() = default;
    explicit Property_value(std::unique_ptr<Property> holder);
    template <typename T>
    explicit Property_value(Property_val<T> value)
        : held_(std::move(value))
    { }

    // Deep: a holder held through a pointer is cloned.
    Property_value(const Property_value& other);
    Property_value& operator=(const Property_value& other);
    Property_value(Property_value&&) noexcept = default;
    Property_value& operator=(Property_value&&) noexcept = default;
    ~Property_value() = default;

    // The holder, or null.
    const Property* get() const;

private:
    using Held = std::variant<std::monostate, Property_val<bool>, Property_val<int>, Property_val<double>,
        Property_val<std::string>, Property_val<std::vector<double>>, std::unique_ptr<Property>>;

    Held held_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
