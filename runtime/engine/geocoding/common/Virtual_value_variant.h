#pragma once

#include "geocoding/common/Variant.h"
#include "geocoding/common/Virtual_value.h"

namespace Vexa_runtimecore::Geocoding {

// A constant.
class Virtual_value_variant : public Virtual_value_impl<Virtual_value_variant>
{
public:
    explicit Virtual_value_variant(Variant constant);
    bool get_text(std::u16string& text) override;
    bool get_value(Variant& value) override;
    const Variant& get_value_ref() override;

private:
    Variant constant_;
};

} // namespace Vexa_runtimecore::Geocoding
