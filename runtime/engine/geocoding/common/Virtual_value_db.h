#pragma once

#include "geocoding/common/Virtual_value.h"

#include <cstdint>

namespace Vexa_runtimecore::Geocoding {

// The text of one field of the host's current record.
class Virtual_value_db : public Virtual_value_impl<Virtual_value_db>
{
public:
    explicit Virtual_value_db(std::int32_t field_index);
    bool get_text(std::u16string& text) override;
    // Leaves the value as it was when the field has no text.
    bool get_value(Variant& value) override;
    const Variant& get_value_ref() override;

private:
    std::int32_t field_index_;
};

} // namespace Vexa_runtimecore::Geocoding
