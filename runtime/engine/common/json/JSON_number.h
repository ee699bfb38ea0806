#pragma once

#include "common/json/JSON_value.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Common {

// A number of type value_int32, value_int64 or value_double.
class JSON_number : public JSON_value
{
public:
    explicit JSON_number(std::int32_t value)
        : type_(value_int32)
        , integer_(value)
    { }
    explicit JSON_number(std::int64_t value)
        : type_(value_int64)
        , integer_(value)
    { }
    explicit JSON_number(double value)
        : type_(value_double)
        , double_(value)
    { }

    JSON_value_type get_type() const override { return type_; }
    // Doubles as the shortest text that reads back to the same value; NaN and
    // the infinities as null: JSON has no text for them.
    void write(std::string& out) const override;

    // get_int32 accepts int32 numbers only (else 6024), get_int64 int32 and
    // int64 (else 6025), get_double every number.
    std::int32_t get_int32() const;
    std::int64_t get_int64() const;
    double get_double() const;

private:
    JSON_value_type type_;
    union {
        std::int64_t integer_;
        double double_;
    };
};

// The texts JSON_number writes, for writers of numbers held elsewhere.
void append_json_integer(std::int64_t value, std::string& out);
void append_json_double(double value, std::string& out);

} // namespace Vexa_runtimecore::Common
