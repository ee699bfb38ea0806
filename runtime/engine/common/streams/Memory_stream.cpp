#include "common/streams/Memory_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace Vexa_runtimecore::Common {

namespace {

constexpr std::int64_t largest_position = std::numeric_limits<std::int32_t>::max();

} // namespace

Memory_stream::Memory_stream(void* data, std::int32_t size, std::int32_t capacity, bool writable)
    : data_(static_cast<std::uint8_t*>(data))
    , size_(size)
    , capacity_(data != nullptr ? std::max(capacity, 0) : 0)
    , writable_(writable)
{ }

Memory_stream::Memory_stream(std::int32_t growth_step)
    : growth_step_(std::max(growth_step, 1))
    , writable_(true)
{ }

std::int64_t Memory_stream::seek(std::int64_t offset, int origin)
{
    if (offset == -1)
        return -1;
    std::int64_t target = position_;
    switch (origin) {
    case 0:
        target = offset;
        break;
    case 1:
        target = position_ + offset;
        break;
    case 2:
        if (size_ < 0)
            return -1;
        target = std::max<std::int64_t>(size_ - offset, 0);
        break;
    default:
        break;
    }
    if (target < 0 || target > largest_position)
        return -1;
    position_ = static_cast<std::int32_t>(target);
    return position_;
}

std::int32_t Memory_stream::read(void* buffer, std::int32_t length)
{
    if (data_ == nullptr || length <= 0)
        return 0;
    const std::int32_t end = size_ < 0 ? capacity_ : std::min(size_, capacity_);
    if (position_ >= end)
        return 0;
    const std::int32_t count = std::min(length, end - position_);
    std::memcpy(buffer, data_ + position_, static_cast<std::size_t>(count));
    position_ += count;
    return count;
}

bool Memory_stream::write(const void* data, std::int32_t length)
{
    if (!writable_ || length < 0)
        return false;
    const std::int64_t end = static_cast<std::int64_t>(position_) + length;
    if (!ensure_capacity(end))
        return false;
    if (length > 0)
        std::memcpy(data_ + position_, data, static_cast<std::size_t>(length));
    position_ = static_cast<std::int32_t>(end);
    if (position_ > size_)
        size_ = position_;
    return true;
}

bool Memory_stream::ensure_capacity(std::int64_t needed)
{
    if (needed <= capacity_)
        return true;
    if (growth_step_ <= 0 || needed > largest_position)
        return false;
    const std::int64_t step = growth_step_;
    const std::int64_t grown = std::min((needed + step - 1) / step * step, largest_position);
    // Value-initialised: bytes between the old size and a later write position
    // read as zeros, never as stale memory.
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(grown)]());
    if (!buffer)
        return false;
    if (size_ > 0)
        std::memcpy(buffer.get(), data_, static_cast<std::size_t>(std::min(size_, capacity_)));
    owned_ = std::move(buffer);
    data_ = owned_.get();
    capacity_ = static_cast<std::int32_t>(grown);
    return true;
}

} // namespace Vexa_runtimecore::Common
