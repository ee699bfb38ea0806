#pragma once

#include "geocoding/common/Virtual_value.h"

namespace Vexa_runtimecore::Geocoding {

// The shape of the host's current record.
class Virtual_value_geometry : public Virtual_value_impl<Virtual_value_geometry>
{
public:
    bool get_text(std::u16string& text) override;
    // The value becomes Empty first.
    bool get_value(Variant& value) override;
    const Variant& get_value_ref() override;
};

} // namespace Vexa_runtimecore::Geocoding
