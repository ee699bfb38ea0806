#pragma once

#include "geocoding/common/Memory_consumer_proxy.h"
#include "geocoding/data/Geometry_block_decoder.h"
#include "geocoding/data/Geometry_storage.h"
#include "geocoding/data/field_map.h"
#include "geocoding/storage/Compressed_storage_uint32.h"

#include <array>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Bit_stream;

// The geometry storage part (".SHS"): geometries on an integer grid,
// delta-coded in blocks, with a box per block and a grid index of cells to
// blocks. Up to ten blocks stay decoded in slots taken over round-robin;
// the near search keeps the box of every geometry it has decoded.
// One thread at a time: everything reads through one bit stream.
class Geometry_storage_impl : public Geometry_storage, public Memory_consumer_proxy
{
public:
    static constexpr std::uint32_t version = 0x10000;
    static constexpr std::uint32_t max_slots = 10;
    static constexpr std::uint32_t grid_cached_blocks = 200;

    struct Header
    {
        std::uint32_t flags = 0;
        std::uint32_t block_table_offset = 0;
        std::uint32_t box_table_offset = 0;
        std::uint32_t grid_offset = 0;
        std::uint32_t geometry_id_field = 0;
        std::uint32_t block_buffer_bytes = 0;
        std::uint32_t geometry_count = 0;
        Geometry_limits limits;
        double xy_scale = 1, x_origin = 0, y_origin = 0;
        double z_scale = 1, z_origin = 0, m_scale = 1, m_origin = 0;
        std::int32_t x_shift = 0, y_shift = 0;
        std::int32_t max_gx = 0, max_gy = 0;
        std::uint32_t block_count = 0;
        bool polygons() const { return flags & 1; }
        bool has_z() const { return flags & 2; }
        bool has_m() const { return flags & 4; }
        bool has_zm() const { return flags & 6; }
    };

    // Reads the header, the block and box tables and the grid index. A
    // version other than 0x10000 throws std::runtime_error "Invalid file
    // version"; a geometry id field outside `map`, tables or counts that
    // the part cannot hold, scales or origins that are not finite (or an
    // xy scale of 0), cumulative counts that fall or miss the
    // geometry count, or an empty grid cell size throw
    // Unsupported_file_format_exception. A failed load leaves the storage as it was.
    void load(std::shared_ptr<Bit_stream> bits, const Field_map& map);

    std::unique_ptr<Geometry::Geometry> read_geometry(std::uint32_t i) override;
    std::vector<std::uint32_t> find_near(const Geometry::Point& point, double tolerance) override;
    // On geographic data an envelope that reaches across ±180 is tried
    // again shifted by 360 degrees.
    bool may_intersect(std::uint32_t i, const Geometry::Envelope& envelope) override;
    std::uint32_t geometry_count() override { return header_.geometry_count; }
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference() override { return spatial_reference_; }
    std::shared_ptr<Geometry::Envelope> extent() override { return extent_; }
    std::uint32_t geometry_id_field() override { return geometry_id_field_; }

    Memory_consumer* get_inner_consumer() override { return &grid_; }
    std::uint64_t get_own_size() override;

    const Header& header() const { return header_; }
    // The block whose slot was loaded most recently and how many of its
    // geometries the slot holds decoded, for tests of the slot reuse.
    std::uint32_t slot_of_block(std::uint32_t block) const;
    std::uint32_t decoded_in_slot(std::uint32_t slot) const;

private:
    struct Block_entry
    {
        std::uint32_t cumulative = 0;
        std::uint32_t xy_offset = 0;
        std::uint32_t zm_offset = 0;
        std::array<std::int32_t, 4> box {}; // min gx, max gx, min gy, max gy
    };
    struct Slot
    {
        std::int64_t block = -1;
        Geometry_block_decoder xy;
        Geometry_block_decoder zm;
        std::vector<Decoded_geometry> xy_records;
        std::vector<Decoded_geometry> zm_records;
    };
    struct Grid_values
    {
        std::uint32_t columns = 0, rows = 0, cell_width = 0, cell_height = 0;
    };
    // A geometry's grid box: min x, max x, min y, max y; a null or empty
    // geometry's box meets nothing.
    using Grid_box = std::array<std::int32_t, 4>;
    // A block of a grid cell's list, with the block's box.
    struct Cell_block
    {
        std::uint32_t block = 0;
        Grid_box box {};
    };
    // A grid box less a block's corner, in 16 bits: half the memory, and
    // half the cache lines a search waits for.
    using Offset_box = std::array<std::uint16_t, 4>;
    // A block's geometry boxes as the near search keeps them, and the union
    // box of each run of boxes_per_group: offsets from the lowest corner of
    // the block's boxes when the block spans less than 2^16 grid units each
    // way, else whole grid boxes. The run boxes of a block kept as offsets
    // with at most inline_runs runs stand beside its corner, where a search
    // finds them without waiting for another line; the others follow the
    // geometry boxes.
    // An entry fills two cache lines that are fetched together.
    static constexpr std::uint32_t inline_runs = 8;
    struct alignas(128) Near_boxes
    {
        std::array<Offset_box, inline_runs> runs {};
        std::int32_t x = 0;
        std::int32_t y = 0;
        bool runs_inline = false;
        std::vector<Offset_box> offsets;
        std::vector<Grid_box> boxes;

        bool empty() const { return offsets.empty() && boxes.empty(); }
    };
    // A run of a block's geometry boxes whose union box meets a query.
    struct Run
    {
        const Near_boxes* block = nullptr;
        std::uint32_t start = 0;
        std::uint32_t first = 0;
        std::uint32_t length = 0;
        std::uint32_t count = 0; // of the block's geometries
    };

    // (block, position in it) of geometry i.
    std::pair<std::uint32_t, std::uint32_t> locate(std::uint32_t i) const;
    Slot& slot_for(std::uint32_t block);
    std::unique_ptr<Geometry::Geometry> build(const Decoded_geometry& xy, const Decoded_geometry* zm) const;
    void search_near(double x, double y, double tolerance, std::vector<std::uint32_t>& found);
    // Fills blocks_found_ with the blocks whose box meets the query.
    void blocks_in_cells(const std::array<std::int64_t, 4>& query);
    // A grid or index coordinate of a double, clamped to the 32-bit range and truncated.
    static std::int64_t grid_coordinate(double value);
    // The blocks listed for a grid cell: from the cell lists read before,
    // else from the grid index.
    std::pair<const Cell_block*, std::uint32_t> blocks_of_cell(std::uint32_t cell);
    std::uint32_t geometries_in_block(std::uint32_t block) const;
    // The boxes of a block's geometries, decoded on the block's first
    // search; null for a block without geometries.
    const Near_boxes* boxes_of_block(std::uint32_t block);
    bool block_meets(const Block_entry& block, double xmin, double ymin, double xmax, double ymax) const;

    std::shared_ptr<Bit_stream> bits_;
    Header header_;
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference_;
    std::shared_ptr<Geometry::Envelope> extent_;
    std::uint32_t geometry_id_field_ = 0;
    std::vector<Block_entry> blocks_;
    std::uint32_t max_per_block_ = 0;
    Compressed_storage_uint32 grid_;
    Grid_values grid_values_;
    std::vector<std::int64_t> slot_of_block_;
    std::vector<Slot> slots_;
    std::uint32_t next_slot_ = 0;
    bool geographic_ = false;
    // Kept between near searches, by block: its geometry boxes and their
    // run boxes (boxes_of_block), so that a block is decoded once however
    // often it is searched. Counted in the own size.
    static constexpr std::uint32_t boxes_per_group = 8;
    std::vector<Near_boxes> near_boxes_;
    std::uint64_t near_box_bytes_ = 0;
    std::vector<std::uint32_t> blocks_found_;
    std::vector<Run> runs_found_;
    // The cell lists read so far, by cell: (start, count) in cell_blocks_,
    // which holds no more entries than the grid index has values.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> cell_lists_;
    std::vector<Cell_block> cell_blocks_;
    std::vector<Cell_block> cell_read_;
};

} // namespace Vexa_runtimecore::Geocoding
