#pragma once

#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value.h"

#include <string>

namespace Vexa_runtimecore::Geocoding {

// A named property of the host's context, or a default when the context has
// none; always a value.
class Virtual_value_component : public Virtual_value_impl<Virtual_value_component>
{
public:
    Virtual_value_component(std::string name, Variant default_value);
    bool get_text(std::u16string& text) override;
    bool get_value(Variant& value) override;
    const Variant& get_value_ref() override;

private:
    std::string name_;
    Variant default_;
};

} // namespace Vexa_runtimecore::Geocoding
