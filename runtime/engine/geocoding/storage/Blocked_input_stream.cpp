#include "geocoding/storage/Blocked_input_stream.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/storage/little_endian.h"

#include <algorithm>
#include <cstring>

namespace Vexa_runtimecore::Geocoding {

Blocked_input_stream::Blocked_input_stream(
    std::shared_ptr<Input_stream> source, std::int32_t block_size, std::int64_t source_size)
    : source_(std::move(source))
    , source_size_(source_size)
    , buffer_(static_cast<std::size_t>(block_size))
{
    visited_.insert(source_->tell());
    fill();
}

std::int32_t Blocked_input_stream::read(void* buffer, std::int32_t count)
{
    if (buffer_.empty())
        return -1;
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::int32_t copied = 0;
    while (copied < count) {
        if (offset_ == static_cast<std::int32_t>(buffer_.size()) && !follow_link())
            break;
        if (offset_ >= filled_)
            break; // the file ended inside the block
        const std::int32_t step = std::min(count - copied, filled_ - offset_);
        std::memcpy(out + copied, buffer_.data() + offset_, static_cast<std::size_t>(step));
        copied += step;
        offset_ += step;
    }
    return copied;
}

void Blocked_input_stream::close()
{
    buffer_.clear();
    buffer_.shrink_to_fit();
}

// Moves to the next block of the chain; false (and closed) when it ends.
bool Blocked_input_stream::follow_link()
{
    std::uint8_t link[8];
    if (source_->read(link, 8) != 8) {
        close();
        return false;
    }
    const auto next = static_cast<std::int64_t>(load_le<std::uint64_t>(link));
    if (next < 0) {
        close();
        return false;
    }
    if (next > source_size_ - static_cast<std::int64_t>(buffer_.size()) || !visited_.insert(next).second)
        throw Unsupported_file_format_exception();
    source_->seek(next);
    fill();
    return true;
}

void Blocked_input_stream::fill()
{
    filled_ = std::max(source_->read(buffer_.data(), static_cast<std::int32_t>(buffer_.size())), 0);
    offset_ = 0;
}

} // namespace Vexa_runtimecore::Geocoding
