#pragma once

#include "geocoding/common/Input_stream.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Storage_ex;

// One entry of a compound file as a stream. It buffers one block and reads
// from the storage only when the block changes.
class Compound_file_input_stream : public Input_stream
{
public:
    Compound_file_input_stream(std::int32_t entry, std::int32_t block_size, std::shared_ptr<Storage_ex> storage);

    // -1 when closed, 0 at the end.
    std::int32_t read(void* buffer, std::int32_t count) override;
    // Positions outside [0, size] are ignored.
    void seek(std::int64_t position) override;
    std::int64_t tell() override { return entry_ >= 0 ? position_ : -1; }
    void close() override;
    bool is_open() const override { return entry_ >= 0; }
    bool at_end() override { return entry_ < 0 || position_ >= size_; }

    std::int64_t size() const { return size_; }

private:
    void load_block(std::int64_t block);

    std::int32_t entry_;
    std::shared_ptr<Storage_ex> storage_;
    std::int64_t block_size_;
    std::int64_t size_ = 0;
    // At most one block, and never more than the entry holds.
    std::vector<std::uint8_t> buffer_;
    std::int64_t buffered_block_ = -1;
    std::int64_t position_ = 0;
    std::int64_t offset_in_block_ = 0;
};

} // namespace Vexa_runtimecore::Geocoding
