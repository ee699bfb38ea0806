#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer {

class Marker;

// A loosely typed value held by a property set or an override list; the
// holder that owns it is the only one that deletes it.
class Property
{
public:
    virtual ~Property() = default;
    virtual std::unique_ptr<Property> clone() const = 0;
};

// A plain value: bool, int, double, a byte string or a list of doubles.
template <typename T>
class Property_val final : public Property
{
public:
    explicit Property_val(T v)
        : value(std::move(v))
    { }

    std::unique_ptr<Property> clone() const override { return std::make_unique<Property_val>(value); }

    T value;
};

// A marker held by reference; a clone refers to a clone of the marker, so
// that no two holders share one marker.
class Property_ref final : public Property
{
public:
    explicit Property_ref(std::shared_ptr<Marker> marker)
        : value(std::move(marker))
    { }

    std::unique_ptr<Property> clone() const override;

    std::shared_ptr<Marker> value;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
