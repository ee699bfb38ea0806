#pragma once

#include "geometry/formats/shape/shape_layout.h"
#include "geometry/operators/Byte_buffer.h"

#include <cmath>
#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// Writes one record's fields in order from offset 0 of a buffer already found
// large enough for the whole record, in the buffer's byte order.
class Shape_sink
{
public:
    Shape_sink(Byte_buffer& buffer, bool keep_nans)
        : data_(buffer.data)
        , little_(buffer.little_endian)
        , keep_nans_(keep_nans)
    { }

    bool little_endian() const { return little_; }
    std::uint8_t* here() const { return data_ + offset_; }
    void skip(int bytes) { offset_ += bytes; }

    void int32(std::int32_t value)
    {
        Shape_layout::write_int32(data_ + offset_, value, little_);
        offset_ += 4;
    }

    // Written as it is.
    void number(double value)
    {
        Shape_layout::write_double(data_ + offset_, value, little_);
        offset_ += 8;
    }

    // Under the no-data rule: a NaN becomes the no-data value unless NaNs are
    // kept; infinities pass unchanged.
    void value(double value) { number(std::isnan(value) && !keep_nans_ ? Shape_layout::no_data : value); }

private:
    std::uint8_t* data_;
    bool little_;
    bool keep_nans_;
    std::int64_t offset_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
