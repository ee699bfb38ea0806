#pragma once

#include "network_analyst/index/Memory_mapped_file.h"
#include "network_analyst/index/little_endian.h"

#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// One section of a network index data file: a window of the file whose
// leading mapped length is memory-mapped and whose rest is read through a
// stream under the section's own lock. Every read is checked against the
// section's size: a request outside it is corrupt index data (3068).
class File_section
{
public:
    File_section() = default;
    File_section(const File_section&) = delete;
    File_section& operator=(const File_section&) = delete;
    ~File_section() = default;

    // Maps the first mapped_length bytes (none when 0); opens the stream when
    // that leaves a rest. A mapping failure is the mapping's File_exception.
    void open(const std::string& path, std::int64_t offset, std::int64_t size, std::int64_t mapped_length);
    void close() noexcept;

    // Pointer to the bytes [offset, offset + length) cut at the section end,
    // valid until the next read into scratch or until the section closes.
    // The mapped case is inline: the weight and adjacency reads take it per
    // value.
    const std::uint8_t* get_data(std::int64_t offset, std::int64_t length, std::vector<std::uint8_t>& scratch) const
    {
        if (offset >= 0 && length >= 0 && offset <= mapped_length_ && length <= mapped_length_ - offset)
            return data_ + offset;
        return get_unmapped_data(offset, length, scratch);
    }
    // The int32 at byte 4 × index.
    std::int32_t get_value(std::int64_t index) const
    {
        if (index >= 0 && index <= (mapped_length_ - 4) / 4 && mapped_length_ >= 4)
            return little_endian::read_int32(data_ + 4 * index);
        return get_unmapped_value(index);
    }
    // A hint that the mapped bytes at offset are read soon; nothing for
    // bytes outside the mapping.
    void prefetch(std::int64_t offset) const noexcept
    {
        if (offset >= 0 && offset < mapped_length_)
            __builtin_prefetch(data_ + offset);
    }
    // The byte at byte index.
    std::uint8_t get_byte_value(std::int64_t index) const;
    // Index of key among the first count int32 values, sorted ascending; -1
    // when absent.
    std::int64_t find_value(std::int64_t count, std::int32_t key) const;

    std::int64_t offset() const noexcept { return offset_; }
    std::int64_t size() const noexcept { return size_; }
    std::int64_t mapped_length() const noexcept { return mapped_length_; }
    // The first mapped_length() bytes, for a reader that has bounded its
    // offsets already.
    const std::uint8_t* mapped_data() const noexcept { return data_; }
    bool is_open() const noexcept { return size_ > 0; }

private:
    const std::uint8_t* get_unmapped_data(
        std::int64_t offset, std::int64_t length, std::vector<std::uint8_t>& scratch) const;
    std::int32_t get_unmapped_value(std::int64_t index) const;
    void read_stream(std::int64_t offset, std::int64_t length, std::uint8_t* into, const char* operation) const;

    std::int64_t offset_ = 0;
    std::int64_t size_ = 0;
    std::int64_t mapped_length_ = 0;
    Memory_mapped_file mapping_;
    const std::uint8_t* data_ = nullptr;
    mutable std::ifstream stream_;
    mutable std::mutex lock_;
};

} // namespace Vexa_runtimecore::Geodatabase
