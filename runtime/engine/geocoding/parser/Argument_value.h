#pragma once

#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value.h"

namespace Vexa_runtimecore::Geocoding {

// An argument the engine sets itself before each evaluation of a match
// method, where no configured expression supplies it.
class Argument_value final : public Virtual_value_impl<Argument_value>
{
public:
    Argument_value() = default;
    explicit Argument_value(Variant value)
        : value_(std::move(value))
    { }

    void set(Variant value) { value_ = std::move(value); }

    bool get_text(std::u16string& text) override { return get_text_of_value(text); }
    bool get_value(Variant& value) override
    {
        value = value_;
        return true;
    }
    const Variant& get_value_ref() override { return value_; }

private:
    Variant value_;
};

} // namespace Vexa_runtimecore::Geocoding
