/*
 * Loads a geometry part and turns its integer records into geometry objects on request. load comes
 * first: it tests the header and tables in local variables, then replaces the members the other
 * methods read. read_geometry goes from an index to a block and a position, takes a decode slot
 * for the block, decodes up to the wanted record and scales the result to coordinates. Reading
 * therefore changes shared state, namely the slots and the bit stream. may_intersect needs only
 * the block boxes and decodes nothing.
 */
#include "geocoding/data/Geometry_storage_impl.h"

#include "common/text/utf_text.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/data/bit_stream_values.h"
#include "geocoding/storage/Bit_stream.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

namespace {

// A braced class identifier names no coordinate system.
bool names_no_coordinate_system(const std::u16string& text)
{
    // Only the length and the two braces are tested, not the 36 characters between them.
    return text.empty() || (text.size() == 38 && text.front() == u'{' && text.back() == u'}');
}

std::shared_ptr<Geometry::Spatial_reference> spatial_reference_of(const std::u16string& text)
{
    if (names_no_coordinate_system(text))
        return Geometry::Spatial_reference::create_local();
    std::string utf8;
    Common::wide_to_utf8_dropping(text, utf8);
    return Geometry::Spatial_reference::create_from_wkt(utf8);
}

void check(bool condition)
{
    if (!condition)
        throw Unsupported_file_format_exception();
}

} // namespace

void Geometry_storage_impl::load(std::shared_ptr<Bit_stream> bits, const Field_map& map)
{
    const std::uint64_t size = bits->source_size();
    // A count the part's bits cannot stand for is refused: it would size buffers.
    const std::uint64_t bit_budget = size * 8;
    bits->seek_byte(0);
    const std::uint32_t header_offset = bits->read_uint32();
    // The part's first word is the byte offset of its header, so it is tested before the seek.
    check(header_offset < size);
    bits->seek_byte(header_offset);
    if (bits->read_uint32() != version)
        throw std::runtime_error("Invalid file version");
    Header header;
    header.flags = bits->read_uint32();
    bits->skip_bits(64);
    header.block_table_offset = bits->read_uint32();
    header.box_table_offset = bits->read_uint32();
    header.grid_offset = bits->read_uint32();
    header.geometry_id_field = bits->read_uint32();
    const std::uint32_t text_length = bits->read_uint32();
    // The length counts 16-bit units and is tested before the string is allocated: 38 units need
    // 608 remaining bits. The product is taken in 64 bits so that a huge length cannot wrap to a
    // small one.
    check(std::uint64_t(text_length) * 16 <= bits->remaining_bits());
    std::u16string text(text_length, u'\0');
    for (auto& unit : text)
        unit = bits->read_uint16();
    bits->skip_bits(12 * 32);
    header.block_buffer_bytes = bits->read_uint32();
    header.geometry_count = bits->read_uint32();
    header.limits.max_parts = bits->read_uint32();
    header.limits.max_points = bits->read_uint32();
    header.xy_scale = read_double(*bits);
    header.x_origin = read_double(*bits);
    header.y_origin = read_double(*bits);
    // Either flag brings all four values into the file, so data with only z still has the m pair
    // to read past. Without both flags the defaults of scale 1 and origin 0 stay and pass the
    // finite test below.
    if (header.has_zm()) {
        header.z_scale = read_double(*bits);
        header.z_origin = read_double(*bits);
        header.m_scale = read_double(*bits);
        header.m_origin = read_double(*bits);
    }
    header.x_shift = static_cast<std::int32_t>(bits->read_uint32());
    header.y_shift = static_cast<std::int32_t>(bits->read_uint32());
    header.max_gy = static_cast<std::int32_t>(bits->read_uint32());
    header.max_gx = static_cast<std::int32_t>(bits->read_uint32());
    header.block_count = bits->read_uint32();
    // Coordinates are scale times grid value plus origin: both must be numbers.
    for (double value : { header.xy_scale, header.x_origin, header.y_origin, header.z_scale, header.z_origin,
             header.m_scale, header.m_origin })
        check(std::isfinite(value));
    check(header.xy_scale != 0);
    // Counts are held to the part's size in bits and the buffer to its size in bytes: a part of
    // 1000 bytes may claim up to 8000 geometries but a buffer of at most 1000 bytes.
    check(header.geometry_count <= bit_budget && header.limits.max_parts <= bit_budget
        && header.limits.max_points <= bit_budget && header.block_buffer_bytes <= size);
    const std::uint32_t id_field = map_field(map, header.geometry_id_field);

    // The block table and the box table.
    const std::uint32_t count = header.block_count;
    const unsigned entry_words = header.has_zm() ? 3 : 2;
    // Both offsets must lie below size before the next two tests, whose unsigned subtractions
    // would otherwise wrap. With z or m, 100 blocks need 1200 bytes of block table, else 800;
    // their boxes need 1600.
    check(header.block_table_offset < size && header.box_table_offset < size);
    check(std::uint64_t(count) * entry_words * 4 <= size - header.block_table_offset);
    check(std::uint64_t(count) * 16 <= size - header.box_table_offset);
    std::vector<Block_entry> blocks(count);
    bits->seek_byte(header.block_table_offset);
    std::uint32_t previous = 0;
    std::uint32_t max_per_block = 0;
    for (Block_entry& block : blocks) {
        block.cumulative = bits->read_uint32();
        block.xy_offset = bits->read_uint32();
        if (header.has_zm())
            block.zm_offset = bits->read_uint32();
        // cumulative is the number of geometries up to and including this block. Equal neighbours
        // are allowed and mean an empty block; a falling total would wrap the subtraction below
        // and break the binary search in locate.
        check(block.cumulative >= previous);
        max_per_block = std::max(max_per_block, block.cumulative - previous);
        previous = block.cumulative;
    }
    // With the last total equal to the geometry count, each index that passes the range test in
    // locate falls in some block. A part without blocks must therefore have no geometries.
    check(previous == header.geometry_count);
    bits->seek_byte(header.box_table_offset);
    for (Block_entry& block : blocks)
        for (auto& side : block.box)
            side = static_cast<std::int32_t>(bits->read_uint32());

    Compressed_storage_uint32 grid;
    grid.load(bits, header.grid_offset, grid_cached_blocks);
    // Values 0 to 3 are read just below, and the entries of the cells start at value 5.
    check(grid.size() >= 5);
    Grid_values values;
    grid.get(0, values.columns);
    grid.get(1, values.rows);
    grid.get(2, values.cell_width);
    grid.get(3, values.cell_height);
    // One entry per cell must exist: 3 columns and 2 rows need at least 11 values.
    check(5 + std::uint64_t(values.columns) * values.rows <= grid.size());
    // The near search divides by the cell sizes, but returns early when there are no columns or
    // rows, so only a grid with cells needs sizes above zero.
    check(values.columns == 0 || values.rows == 0 || (values.cell_width > 0 && values.cell_height > 0));

    auto reference = spatial_reference_of(text);
    const double scale = header.xy_scale;
    // The box runs from grid value 0 to max_gx and max_gy, each less its shift. With scale 0.5,
    // origin 10, shift 4 and max_gx 24, x runs from 8 to 20. The maxima become doubles first so
    // that the subtraction cannot overflow 32 bits.
    auto extent = std::make_shared<Geometry::Envelope>(header.x_origin - header.x_shift * scale,
        header.y_origin - header.y_shift * scale, (double(header.max_gx) - header.x_shift) * scale + header.x_origin,
        (double(header.max_gy) - header.y_shift) * scale + header.y_origin);

    // The tests that refuse a part are all above, so members change only from here on. bits is
    // moved after its last use.
    bits_ = std::move(bits);
    header_ = header;
    // This reads reference and so must come before the move below; a null reference counts as not
    // geographic.
    geographic_ = reference && reference->get_coordinate_system_type() == Geometry::Spatial_reference::geographic;
    spatial_reference_ = std::move(reference);
    extent_ = std::move(extent);
    geometry_id_field_ = id_field;
    blocks_ = std::move(blocks);
    max_per_block_ = max_per_block;
    grid_ = std::move(grid);
    grid_values_ = values;
    // -1 marks a block that has no slot.
    slot_of_block_.assign(count, -1);
    slots_.assign(std::min(count, max_slots), Slot {});
    next_slot_ = 0;
    // What the near search kept belongs to the part read before.
    near_boxes_.clear();
    // Clearing alone keeps the capacity, which get_own_size counts. The clearing matters too:
    // boxes_of_block compares only the number of blocks, so a new part with as many blocks would
    // be answered from old boxes.
    near_boxes_.shrink_to_fit();
    near_box_bytes_ = 0;
    cell_lists_.clear();
    cell_lists_.shrink_to_fit();
    cell_blocks_.clear();
    cell_blocks_.shrink_to_fit();
}

std::int64_t Geometry_storage_impl::grid_coordinate(double value)
{
    // NaN would pass through the clamp, and casting it to an integer is undefined.
    if (std::isnan(value))
        return 0;
    const double clamped = std::clamp(
        value, double(std::numeric_limits<std::int32_t>::min()), double(std::numeric_limits<std::int32_t>::max()));
    // The cast drops the fraction towards zero: 2.7 gives 2 and -2.7 gives -2.
    return static_cast<std::int64_t>(clamped);
}

// Slot buffers are counted at their largest size whether filled or not, and twice when z or m is
// present; the near search's memory is counted by capacity. The tables take 24 bytes a block, or
// 28 with z or m. The grid index is left out because get_inner_consumer hands it over separately.
std::uint64_t Geometry_storage_impl::get_own_size()
{
    const std::uint64_t f = blocks_.size();
    const std::uint64_t zm = header_.has_zm() ? 2 : 1;
    return 336 + 16 * f + 4 * f + 4 * f + (zm - 1) * 4 * f
        + (header_.block_buffer_bytes + 4 * std::uint64_t(max_per_block_) + 4) * slots_.size() * zm
        + 4 * (std::uint64_t(header_.limits.max_parts) + 1) + 8 * (std::uint64_t(header_.limits.max_points) + 1)
        + near_box_bytes_ + near_boxes_.capacity() * sizeof(near_boxes_[0])
        + cell_lists_.capacity() * sizeof(cell_lists_[0]) + cell_blocks_.capacity() * sizeof(Cell_block);
}

std::pair<std::uint32_t, std::uint32_t> Geometry_storage_impl::locate(std::uint32_t i) const
{
    if (i >= header_.geometry_count)
        throw std::out_of_range("Geometry index is out of range");
    // Finds the first block whose total exceeds i, which steps over empty blocks. With totals 3, 3
    // and 7, index 3 lands in block 2 at position 0.
    const auto found = std::upper_bound(blocks_.begin(), blocks_.end(), i,
        [](std::uint32_t index, const Block_entry& block) { return index < block.cumulative; });
    const auto block = static_cast<std::uint32_t>(found - blocks_.begin());
    const std::uint32_t first = block == 0 ? 0 : blocks_[block - 1].cumulative;
    return { block, i - first };
}

// Returns the block's slot, taking over the next one in turn if it has none. A hit does not change
// the turn. The reference holds this block's records only until a later call reuses the slot.
Geometry_storage_impl::Slot& Geometry_storage_impl::slot_for(std::uint32_t block)
{
    if (slot_of_block_[block] >= 0)
        return slots_[slot_of_block_[block]];
    const std::uint32_t taken = next_slot_;
    next_slot_ = (next_slot_ + 1) % slots_.size();
    Slot& slot = slots_[taken];
    if (slot.block >= 0)
        slot_of_block_[slot.block] = -1;
    // The slot belongs to no block until both decoders have started. If a start throws, later
    // calls do not find a half-prepared slot under either block.
    slot.block = -1;
    slot.xy_records.clear();
    slot.zm_records.clear();
    slot.xy.start(*bits_, blocks_[block].xy_offset, header_.limits);
    if (header_.has_zm())
        slot.zm.start(*bits_, blocks_[block].zm_offset, header_.limits);
    slot.block = block;
    slot_of_block_[block] = taken;
    return slot;
}

std::unique_ptr<Geometry::Geometry> Geometry_storage_impl::read_geometry(std::uint32_t i)
{
    const auto [block, position] = locate(i);
    Slot& slot = slot_for(block);
    // Records decode only in order from the block's start, so all those before the wanted one are
    // decoded and kept. Asking for position 5 after position 2 decodes three more; asking for
    // position 1 then decodes none. The xy and zm lists grow together and share positions.
    while (slot.xy_records.size() <= position) {
        Decoded_geometry xy;
        slot.xy.decode_next(*bits_, xy);
        if (header_.has_zm()) {
            Decoded_geometry zm;
            slot.zm.decode_next(*bits_, zm);
            slot.zm_records.push_back(std::move(zm));
        }
        slot.xy_records.push_back(std::move(xy));
    }
    return build(slot.xy_records[position], header_.has_zm() ? &slot.zm_records[position] : nullptr);
}

std::unique_ptr<Geometry::Geometry> Geometry_storage_impl::build(
    const Decoded_geometry& xy, const Decoded_geometry* zm) const
{
    const Header& h = header_;
    const std::size_t count = xy.null ? 0 : xy.xs.size();
    // The zm record reuses the xy layout, with z in xs and m in ys. A vertex without a zm value
    // gets z 0 and m NaN.
    auto point_at = [&](std::size_t i) {
        Geometry::Point point(xy.xs[i] * h.xy_scale + h.x_origin, xy.ys[i] * h.xy_scale + h.y_origin);
        const bool zm_here = zm && !zm->null && i < zm->xs.size();
        if (h.has_z())
            point.set_z(zm_here ? zm->xs[i] * h.z_scale + h.z_origin : 0.0);
        if (h.has_m())
            point.set_m(zm_here ? zm->ys[i] * h.m_scale + h.m_origin : std::nan(""));
        return point;
    };
    // A null or empty record and a single vertex all become a Point, even in polygon data. Without
    // a vertex the point gets its attributes but no coordinates.
    if (count <= 1) {
        auto point = std::make_unique<Geometry::Point>();
        if (h.has_z())
            point->add_attribute(Geometry::Semantics::z);
        if (h.has_m())
            point->add_attribute(Geometry::Semantics::m);
        if (count == 1) {
            const Geometry::Point decoded = point_at(0);
            decoded.copy_to(*point);
        }
        return point;
    }
    std::unique_ptr<Geometry::Multi_path> path;
    if (h.polygons())
        path = std::make_unique<Geometry::Polygon>();
    else
        path = std::make_unique<Geometry::Polyline>();
    if (h.has_z())
        path->add_attribute(Geometry::Semantics::z);
    if (h.has_m())
        path->add_attribute(Geometry::Semantics::m);
    // next runs on through all parts while j restarts in each: part counts 4 and 3 start paths at
    // vertices 0 and 4.
    std::size_t next = 0;
    for (std::uint32_t part_count : xy.part_counts) {
        for (std::uint32_t j = 0; j < part_count; ++j, ++next) {
            if (j == 0)
                path->start_path(point_at(next));
            else
                path->line_to(point_at(next));
        }
    }
    return path;
}

// Takes the query to the grid as (x - origin) / scale + shift: with scale 0.5, origin 10 and shift
// 4, x 20 becomes 24. Touching edges count as meeting.
bool Geometry_storage_impl::block_meets(
    const Block_entry& block, double xmin, double ymin, double xmax, double ymax) const
{
    const Header& h = header_;
    const std::int64_t gx_min = grid_coordinate((xmin - h.x_origin) / h.xy_scale + h.x_shift);
    const std::int64_t gx_max = grid_coordinate((xmax - h.x_origin) / h.xy_scale + h.x_shift);
    const std::int64_t gy_min = grid_coordinate((ymin - h.y_origin) / h.xy_scale + h.y_shift);
    const std::int64_t gy_max = grid_coordinate((ymax - h.y_origin) / h.xy_scale + h.y_shift);
    return gx_min <= block.box[1] && block.box[0] <= gx_max && gy_min <= block.box[3] && block.box[2] <= gy_max;
}

// Every geometry of a block gets the same answer, so true means only that the geometry itself is
// worth testing.
bool Geometry_storage_impl::may_intersect(std::uint32_t i, const Geometry::Envelope& envelope)
{
    const Block_entry& block = blocks_[locate(i).first];
    Geometry::Envelope_2D bounds;
    envelope.query_envelope_2D(bounds);
    const double xmin = bounds.xmin;
    const double xmax = bounds.xmax;
    const double ymin = bounds.ymin;
    const double ymax = bounds.ymax;
    if (block_meets(block, xmin, ymin, xmax, ymax))
        return true;
    if (!geographic_)
        return false;
    // An envelope across the antimeridian is tried again on the other side,
    // against the block's box in degrees.
    const double shift = xmin < -180 ? 360 : xmax > 180 ? -360 : 0;
    // The envelope stays within ±180, so there is no other side to try.
    if (shift == 0)
        return false;
    const Header& h = header_;
    const double box_xmin = (double(block.box[0]) - h.x_shift) * h.xy_scale + h.x_origin;
    const double box_xmax = (double(block.box[1]) - h.x_shift) * h.xy_scale + h.x_origin;
    const double box_ymin = (double(block.box[2]) - h.y_shift) * h.xy_scale + h.y_origin;
    const double box_ymax = (double(block.box[3]) - h.y_shift) * h.xy_scale + h.y_origin;
    // Only x is shifted: an envelope from -190 to -170 is tried again as 170 to 190.
    return xmin + shift <= box_xmax && box_xmin <= xmax + shift && ymin <= box_ymax && box_ymin <= ymax;
}

std::uint32_t Geometry_storage_impl::slot_of_block(std::uint32_t block) const
{
    // A block without a slot holds -1, which the cast turns into UINT32_MAX, the same answer as
    // for a block out of range. decoded_in_slot gives 0 for that value.
    return block < slot_of_block_.size() ? static_cast<std::uint32_t>(slot_of_block_[block]) : UINT32_MAX;
}

std::uint32_t Geometry_storage_impl::decoded_in_slot(std::uint32_t slot) const
{
    return slot < slots_.size() ? static_cast<std::uint32_t>(slots_[slot].xy_records.size()) : 0;
}

} // namespace Vexa_runtimecore::Geocoding
