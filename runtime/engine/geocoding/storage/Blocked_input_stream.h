#pragma once

#include "geocoding/common/Input_stream.h"

#include <memory>
#include <set>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// Reads a chain of fixed-size blocks, each followed by the 64-bit offset of
// the next one (negative: the chain ends), as one stream: the compound
// file's directory. Only forward reads.
class Blocked_input_stream : public Input_stream
{
public:
    // Fills the first block from the source's present position. Links are
    // checked against `source_size`: one past the end or back to a block
    // already read throws Unsupported_file_format_exception.
    Blocked_input_stream(std::shared_ptr<Input_stream> source, std::int32_t block_size, std::int64_t source_size);

    // -1 when closed; fewer bytes than asked when the chain or the file ends.
    std::int32_t read(void* buffer, std::int32_t count) override;
    void seek(std::int64_t) override { }
    std::int64_t tell() override { return -1; }
    void close() override;
    bool is_open() const override { return !buffer_.empty(); }
    bool at_end() override { return false; }

private:
    bool follow_link();
    void fill();

    std::shared_ptr<Input_stream> source_;
    std::int64_t source_size_;
    std::vector<std::uint8_t> buffer_;
    std::int32_t filled_ = 0;
    std::int32_t offset_ = 0;
    std::set<std::int64_t> visited_;
};

} // namespace Vexa_runtimecore::Geocoding
