#include "geocoding/storage/Compound_file_input_stream.h"

#include "geocoding/storage/Storage_ex.h"

#include <algorithm>
#include <cstring>

namespace Vexa_runtimecore::Geocoding {

Compound_file_input_stream::Compound_file_input_stream(
    std::int32_t entry, std::int32_t block_size, std::shared_ptr<Storage_ex> storage)
    : entry_(entry)
    , storage_(std::move(storage))
    , block_size_(std::max(block_size, 1))
{
    storage_->entry_info(entry_, nullptr, &size_, nullptr);
    buffer_.resize(static_cast<std::size_t>(std::min(block_size_, size_)));
    if (size_ > 0)
        load_block(0);
}

std::int32_t Compound_file_input_stream::read(void* buffer, std::int32_t count)
{
    if (entry_ < 0)
        return -1;
    auto* out = static_cast<std::uint8_t*>(buffer);
    const std::int64_t wanted = std::clamp<std::int64_t>(size_ - position_, 0, std::max(count, 0));
    std::int64_t copied = 0;
    while (copied < wanted) {
        const std::int64_t step = std::min(wanted - copied, block_size_ - offset_in_block_);
        std::memcpy(out + copied, buffer_.data() + offset_in_block_, static_cast<std::size_t>(step));
        copied += step;
        seek(position_ + step);
    }
    return static_cast<std::int32_t>(copied);
}

void Compound_file_input_stream::seek(std::int64_t position)
{
    if (entry_ < 0 || position < 0 || position > size_)
        return;
    const std::int64_t block = position / block_size_;
    if (block != buffered_block_ && position != size_)
        load_block(block);
    position_ = position;
    offset_in_block_ = position - block * block_size_;
}

void Compound_file_input_stream::close()
{
    buffer_.clear();
    buffer_.shrink_to_fit();
    storage_.reset();
    entry_ = -1;
}

void Compound_file_input_stream::load_block(std::int64_t block)
{
    const auto capacity = static_cast<std::int32_t>(buffer_.size());
    const std::int32_t stored = storage_->read_block(entry_, block, buffer_.data(), capacity);
    // A block the file no longer fully holds reads as zeros past its end.
    std::fill(buffer_.begin() + std::clamp(stored, 0, capacity), buffer_.end(), std::uint8_t(0));
    buffered_block_ = block;
}

} // namespace Vexa_runtimecore::Geocoding
