#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase::Shape_file {

// A file opened read-only (other processes keep full access) for reads at
// explicit offsets, with its size taken at open: every read is held to that
// size, so nothing past the end of a damaged file is asked for. Small reads
// go through one read-ahead block, so that a scan of consecutive records
// costs a system call per block, not per record.
class Binary_file
{
public:
    Binary_file() = default;
    ~Binary_file() { close(); }
    Binary_file(const Binary_file&) = delete;
    Binary_file& operator=(const Binary_file&) = delete;

    // False when the path does not name a readable regular file.
    bool open(const std::string& path);
    void close();
    bool is_open() const { return descriptor_ >= 0; }
    std::int64_t size() const { return size_; }

    // True when all size bytes at offset were read.
    bool read_at(std::int64_t offset, void* bytes, std::int64_t size);

private:
    bool read_direct(std::int64_t offset, void* bytes, std::int64_t size) const;

    int descriptor_ = -1;
    std::int64_t size_ = 0;
    std::vector<std::uint8_t> block_;
    std::int64_t block_offset_ = 0;
    std::int64_t block_size_ = 0;
};

} // namespace Vexa_runtimecore::Geodatabase::Shape_file
