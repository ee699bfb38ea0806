#include "geocoding/storage/Bit_stream.h"

#include "geocoding/common/Input_stream.h"
#include "geocoding/storage/little_endian.h"

#include <algorithm>

namespace Vexa_runtimecore::Geocoding {

namespace {

// Small enough that a seek to a short block reads little beyond it.
constexpr std::size_t chunk_size = 512;

} // namespace

Bit_stream::Bit_stream(std::shared_ptr<Input_stream> source, std::uint64_t source_size)
    : source_(std::move(source))
    , source_size_(source_size)
    , chunk_(chunk_size)
    , chunk_start_(static_cast<std::uint64_t>(std::max<std::int64_t>(source_->tell(), 0)))
{ }

void Bit_stream::refill()
{
    while (count_ <= 32) {
        if (chunk_used_ == chunk_filled_) {
            chunk_start_ += chunk_filled_;
            const std::int32_t got = source_->read(chunk_.data(), static_cast<std::int32_t>(chunk_size));
            // Past the end of the source: words of zeros.
            std::fill(chunk_.begin() + std::max(got, 0), chunk_.end(), std::uint8_t(0));
            chunk_used_ = 0;
            chunk_filled_ = chunk_size;
        }
        buffer_ |= std::uint64_t(load_le<std::uint32_t>(chunk_.data() + chunk_used_)) << count_;
        chunk_used_ += 4;
        count_ += 32;
    }
}

void Bit_stream::read_bits(std::uint8_t* buffer, std::uint64_t count)
{
    for (std::uint64_t i = 0; count > 0; ++i) {
        const unsigned take = static_cast<unsigned>(std::min<std::uint64_t>(count, 8));
        buffer[i] = static_cast<std::uint8_t>(read_value(take));
        count -= take;
    }
}

void Bit_stream::restart_at_word(std::uint64_t offset)
{
    source_->seek(static_cast<std::int64_t>(offset));
    chunk_start_ = offset;
    chunk_used_ = chunk_filled_ = 0;
    buffer_ = 0;
    count_ = 0;
    refill();
}

void Bit_stream::seek_byte(std::uint64_t offset)
{
    restart_at_word(offset & ~std::uint64_t(3));
    read_value(static_cast<unsigned>(8 * (offset % 4)));
}

void Bit_stream::skip_bits(std::uint64_t count)
{
    if (count <= count_) {
        read_value(static_cast<unsigned>(count));
        return;
    }
    // Words beyond the buffer are passed by seeking, not read.
    const std::uint64_t target = bit_position() + count;
    restart_at_word(target / 32 * 4);
    read_value(static_cast<unsigned>(target % 32));
}

std::uint64_t Bit_stream::remaining_bits() const
{
    const std::uint64_t at = bit_position();
    return source_size_ * 8 > at ? source_size_ * 8 - at : 0;
}

} // namespace Vexa_runtimecore::Geocoding
