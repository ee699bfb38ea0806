#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase::Shape_file {

// A file opened read-only (other processes keep full access) for reads at
// explicit offsets, with its size taken at open: every read is held to that
// size, so nothing past the end of a damaged file is asked for. A small read
// that continues a run of reads, each starting where the one before ended,
// fills a read-ahead block, so that a scan of consecutive records costs a
// system call per block, not per record; a read elsewhere (a lookup) reads
// only its own bytes. A file opened whole (the small index files) is read
// into memory at once.
class Binary_file
{
public:
    Binary_file() = default;
    ~Binary_file() { close(); }
    Binary_file(const Binary_file&) = delete;
    Binary_file& operator=(const Binary_file&) = delete;

    // False when the path does not name a readable regular file. With whole,
    // a file of at most largest_whole bytes is read into memory at once.
    bool open(const std::string& path, bool whole = false);
    static constexpr std::int64_t largest_whole = 64 * 1024 * 1024;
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
    // Where the last read ended: a read from there on is sequential.
    std::int64_t next_offset_ = -1;
    int sequential_reads_ = 0;
};

} // namespace Vexa_runtimecore::Geodatabase::Shape_file
