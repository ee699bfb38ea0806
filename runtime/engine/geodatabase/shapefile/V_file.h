#pragma once

#include "geodatabase/shapefile/Binary_file.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase::Shape_file {

// A record file with a 100-byte header and an offset index file: the .shp
// with its .shx, and the .sbn with its .sbx. Header bytes 0-27 are seven
// big-endian words, the rest little-endian; index entries are big-endian
// (offset, content length) pairs in 16-bit words. A header whose word at
// bytes 8-11 is positive announces fixed-size records of that many words,
// with no record headers and no index file.
class V_file
{
public:
    V_file() = default;
    virtual ~V_file() = default;
    V_file(const V_file&) = delete;
    V_file& operator=(const V_file&) = delete;

    // False when the file or its index cannot be read, or the file code is
    // not 9991 to 9994. The index is read into memory (it is 8 bytes a
    // record); so is the main file with main_whole.
    bool open(const std::string& path, bool main_whole = false);
    void close();
    bool is_open() const { return main_.is_open(); }

    // The content length in bytes of record index (from 0), the record then
    // ready for read_content. Throws std::runtime_error with one of the
    // texts "Shape_file::V_file invalid record number in get binary
    // geometry.", "Shape_file::V_file invalid file position in get binary
    // geometry.", "Shape_file::V_file invalid record header.",
    // "Shape_file::V_file record numbers do not match." and "Record deleted".
    // A record whose content would run past the end of the file is an
    // invalid record header, so the length answered can always be read.
    std::int32_t locate_record(std::int32_t index);
    // The first length bytes of the located record's content.
    bool read_content(void* bytes, std::int32_t length);
    // The located record's content in memory (all the length locate_record
    // answered), null when it is to be read with read_content.
    const std::uint8_t* located_content() const;

    // Bounded by what the index file (or the main file, for fixed-size
    // records) actually holds, whatever its header says.
    std::int32_t record_count() const { return record_count_; }

    // Big-endian words 0 to 6 of the header (bytes 0-27).
    std::int32_t header_word(int word) const { return words_[static_cast<std::size_t>(word)]; }
    // The 100 header bytes as stored.
    const std::array<std::uint8_t, 100>& header() const { return header_; }

private:
    Binary_file main_;
    Binary_file index_;
    std::array<std::uint8_t, 100> header_ {};
    std::array<std::int32_t, 7> words_ {};
    std::int32_t record_count_ = 0;
    // Fixed-size records: their size in bytes; 0 with an index file.
    std::int64_t fixed_size_ = 0;
    std::int64_t content_offset_ = 0;
    // The located record, header and content, when it was read whole.
    std::vector<std::uint8_t> record_;
    bool record_loaded_ = false;
};

} // namespace Vexa_runtimecore::Geodatabase::Shape_file
