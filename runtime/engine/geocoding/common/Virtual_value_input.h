#pragma once

#include "geocoding/common/Virtual_value.h"

namespace Vexa_runtimecore::Geocoding {

// The host's request input.
class Virtual_value_input : public Virtual_value_impl<Virtual_value_input>
{
public:
    bool get_text(std::u16string& text) override;
    bool get_value(Variant& value) override;
    const Variant& get_value_ref() override;
};

} // namespace Vexa_runtimecore::Geocoding
