#pragma once

#include "common/json/JSON_value.h"

#include <string>
#include <utility>

namespace Vexa_runtimecore::Common {

class JSON_string : public JSON_value
{
public:
    explicit JSON_string(std::string value)
        : value_(std::move(value))
    { }
    JSON_value_type get_type() const override { return value_string; }
    void write(std::string& out) const override;
    const std::string& value() const { return value_; }

private:
    std::string value_;
};

} // namespace Vexa_runtimecore::Common
