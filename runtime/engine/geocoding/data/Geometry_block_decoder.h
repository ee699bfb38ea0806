#pragma once

#include "geocoding/storage/Coded_value_reader.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Bit_stream;

// One geometry record of a block, in grid integers: part point counts and
// the points (x and y, or z and m for the z/m data).
struct Decoded_geometry
{
    bool null = true;
    std::vector<std::uint32_t> part_counts;
    std::vector<std::int32_t> xs;
    std::vector<std::int32_t> ys;
};

// Counts that a geometry may not exceed: the header's maxima.
struct Geometry_limits
{
    std::uint32_t max_parts = 0;
    std::uint32_t max_points = 0;
};

// Decodes the records of one block's xy (or z/m) data in order: the block
// header and its coders first, then one record per call. The shared bit
// stream may move between calls: each call resumes at the decoder's own
// bit position. Records with more parts or points than the limits, points
// beyond the bits left, or coordinates that leave the 32-bit range throw
// Unsupported_file_format_exception.
class Geometry_block_decoder
{
public:
    // Reads the block header at `byte_offset`.
    void start(Bit_stream& bits, std::uint64_t byte_offset, const Geometry_limits& limits);
    void decode_next(Bit_stream& bits, Decoded_geometry& geometry);

private:
    std::int32_t add_delta(std::int64_t from, std::uint64_t delta) const;
    void seek(Bit_stream& bits) const;
    void keep_position(const Bit_stream& bits);

    Geometry_limits limits_;
    bool null_marks_ = false;
    bool all_null_ = false;
    bool start_flags_ = false;
    bool unchained_ = false;
    bool single_part_ = false;
    std::int32_t reference_x_ = 0;
    std::int32_t reference_y_ = 0;
    Coded_value_reader xy_coder_;
    Coded_value_reader part_count_coder_;
    Coded_value_reader point_count_coder_;
    std::uint64_t bit_position_ = 0;
};

} // namespace Vexa_runtimecore::Geocoding
