#pragma once

#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/shape/shape_layout.h"
#include "geometry/operators/Byte_buffer.h"

#include <cstdint>
#include <limits>

namespace Vexa_runtimecore::Geometry {

// A read position in a shape buffer, in the buffer's byte order. Every
// checked read, and every run of values asked for with need, is held to the
// buffer's end in 64 bits: a record that runs past it is "c_corrupted_shape".
class Shape_cursor
{
public:
    Shape_cursor(const Byte_buffer& buffer, std::int64_t offset)
        : data_(buffer.data)
        , size_(buffer.size)
        , little_(buffer.little_endian)
        , offset_(offset)
    { }

    [[noreturn]] static void corrupted() { throw_invalid_argument("c_corrupted_shape"); }

    std::int64_t offset() const { return offset_; }
    std::int64_t remaining() const { return std::int64_t(size_) - offset_; }

    void need(std::int64_t bytes) const
    {
        if (bytes > remaining())
            corrupted();
    }

    std::int32_t int32()
    {
        need(4);
        return int32_unchecked();
    }

    // A count, which must not be negative.
    std::int32_t count()
    {
        const std::int32_t value = int32();
        if (value < 0)
            corrupted();
        return value;
    }

    double number()
    {
        need(8);
        return number_unchecked();
    }

    // A Z or M value: anything below the no-data limit is NaN.
    double value() { return from_record(number()); }

    // After need() covered them.
    std::int32_t int32_unchecked()
    {
        const std::int32_t value = Shape_layout::read_int32(data_ + offset_, little_);
        offset_ += 4;
        return value;
    }
    double number_unchecked()
    {
        const double value = Shape_layout::read_double(data_ + offset_, little_);
        offset_ += 8;
        return value;
    }
    double value_unchecked() { return from_record(number_unchecked()); }

    void skip(std::int64_t bytes)
    {
        need(bytes);
        offset_ += bytes;
    }

    static double from_record(double value)
    {
        return value < Shape_layout::no_data_limit ? std::numeric_limits<double>::quiet_NaN() : value;
    }

private:
    const std::uint8_t* data_;
    std::int32_t size_;
    bool little_;
    std::int64_t offset_;
};

} // namespace Vexa_runtimecore::Geometry
