#include "geocoding/storage/Bit_stream.h"

#include "geocoding/common/Input_stream.h"
#include "geocoding/storage/little_endian.h"

#include <algorithm>

namespace Vexa_runtimecore::Geocoding {

Bit_stream::Bit_stream(std::shared_ptr<Input_stream> source, std::uint64_t source_size)
    : source_(std::move(source))
    , source_size_(source_size)
    , next_word_(static_cast<std::uint64_t>(std::max<std::int64_t>(source_->tell(), 0)))
{ }

std::uint64_t Bit_stream::read_value(unsigned count)
{
    std::uint64_t value = 0;
    for (unsigned got = 0; got < count;) {
        if (bit_ == 32)
            load_word();
        const unsigned take = std::min(count - got, 32 - bit_);
        const std::uint64_t bits = take == 32 ? word_ : (word_ >> bit_) & ((std::uint32_t(1) << take) - 1);
        value |= bits << got;
        got += take;
        bit_ += take;
    }
    return value;
}

void Bit_stream::read_bits(std::uint8_t* buffer, std::uint64_t count)
{
    for (std::uint64_t i = 0; count > 0; ++i) {
        const unsigned take = static_cast<unsigned>(std::min<std::uint64_t>(count, 8));
        buffer[i] = static_cast<std::uint8_t>(read_value(take));
        count -= take;
    }
}

void Bit_stream::seek_byte(std::uint64_t offset)
{
    next_word_ = offset & ~std::uint64_t(3);
    source_->seek(static_cast<std::int64_t>(next_word_));
    load_word();
    bit_ = static_cast<unsigned>(8 * (offset % 4));
}

void Bit_stream::skip_bits(std::uint64_t count)
{
    if (count <= 32 - bit_) {
        bit_ += static_cast<unsigned>(count);
        return;
    }
    // Whole words are passed by seeking, not read.
    const std::uint64_t target = bit_position() + count;
    next_word_ = target / 32 * 4;
    source_->seek(static_cast<std::int64_t>(next_word_));
    load_word();
    bit_ = static_cast<unsigned>(target % 32);
}

std::uint64_t Bit_stream::remaining_bits() const
{
    const std::uint64_t at = bit_position();
    return source_size_ * 8 > at ? source_size_ * 8 - at : 0;
}

void Bit_stream::load_word()
{
    std::uint8_t bytes[4] = {};
    source_->read(bytes, 4);
    word_ = load_le<std::uint32_t>(bytes);
    next_word_ += 4;
    bit_ = 0;
}

} // namespace Vexa_runtimecore::Geocoding
