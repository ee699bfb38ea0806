/*
 * Holds one boolean set at construction and writes it as the bare JSON word true or false,
 * appended after whatever the output already holds.
 */
#pragma once

#include "common/json/JSON_value.h"

#include <string>

namespace Vexa_runtimecore::Common {

class JSON_bool : public JSON_value
{
public:
    explicit JSON_bool(bool value)
        : value_(value)
    { }
    JSON_value_type get_type() const override { return value_bool; }
    void write(std::string& out) const override { out.append(value_ ? "true" : "false"); }
    bool value() const { return value_; }

private:
    bool value_;
};

} // namespace Vexa_runtimecore::Common
