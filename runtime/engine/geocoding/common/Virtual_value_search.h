#pragma once

#include "geocoding/common/Virtual_value.h"

#include <string>

namespace Vexa_runtimecore::Geocoding {

// The candidates of a named search, read from the host's context under the key
// "." + name, or ".." + name in the second mode.
class Virtual_value_search : public Virtual_value_impl<Virtual_value_search>
{
public:
    Virtual_value_search(const std::string& name, bool second_mode);
    bool get_text(std::u16string& text) override;
    bool get_value(Variant& value) override;
    const Variant& get_value_ref() override;

    const std::string& key() const { return key_; }

private:
    std::string key_;
};

} // namespace Vexa_runtimecore::Geocoding
