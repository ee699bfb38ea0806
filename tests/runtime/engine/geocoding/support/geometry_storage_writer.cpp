/*
 * Turns shapes into the bytes of a geometry storage, appended to one string part after part: block
 * data, block table, box table, grid and header. The shapes are cut into blocks, and Block_records
 * writes each block's xy data and, with z or m, a second run of the same form. It walks a block
 * twice, first collecting the values that the coders are planned from, then writing those same
 * values. Offsets are noted as each part is appended, and the four bytes kept free at the front
 * receive the header's offset at the very end.
 */
#include "geometry_storage_writer.h"

#include "Bit_writer.h"
#include "Value_coder_writer.h"
#include "storage_writer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// The values of a block, kept in one list for each kind because deltas, part counts and point
// counts each have a coder of their own.
struct Coded_values
{
    std::vector<std::uint64_t> deltas;
    std::vector<std::uint64_t> part_counts;
    std::vector<std::uint64_t> point_counts;
};

// Keeps the low 32 bits of a difference: -2 becomes 4294967294. The difference of two 32-bit
// coordinates can need 33 bits, but adding the kept bits modulo 2^32 still gives the coordinate
// back.
std::uint64_t as_value(std::int64_t delta)
{
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(delta));
}

// Writes (or, without `out`, plans) the records of one block's xy data
// (`second` false) or z/m data (`second` true).
class Block_records
{
public:
    Block_records(const Geometry_storage_options& options, bool second)
        : options_(options)
        , second_(second)
    { }

    // Without `out` the values go into `plan` and the coders may be null; with it they go through
    // the coders and `plan` stays as it is. Both passes must take the same branches, so that a
    // coder meets no value it was not planned for. Plain bits are written in the second pass only,
    // as no coder handles them.
    void walk(const std::vector<const Stored_shape*>& shapes, Coded_values& plan, Bit_writer* out,
        Value_coder_writer* xy, Value_coder_writer* parts, Value_coder_writer* points)
    {
        std::int64_t rx = reference_.first;
        std::int64_t ry = reference_.second;
        auto value = [&](std::vector<std::uint64_t>& list, Value_coder_writer* coder, std::uint64_t v) {
            if (out)
                coder->write_value(*out, v);
            else
                list.push_back(v);
        };
        for (const Stored_shape* shape : shapes) {
            if (options_.null_marks && out)
                out->bit(shape->null);
            // A null shape has no more than its mark and leaves the running reference alone, so
            // the next shape continues from the one before it.
            if (shape->null)
                continue;
            // The points of all parts form one run, so deltas cross from one part to the next and
            // only the counts tell where a part ends.
            std::vector<std::pair<std::int64_t, std::int64_t>> coordinates;
            std::vector<std::uint64_t> counts;
            for (const auto& part : shape->parts) {
                counts.push_back(part.size());
                for (const Grid_point& p : part)
                    coordinates.emplace_back(second_ ? p.z : p.x, second_ ? p.m : p.y);
            }
            // With single_part no part count is written, so a shape without parts needs an
            // explicit point count of 0. Such a block expects at most one part in each shape.
            if (options_.single_part && counts.empty())
                counts.push_back(0);
            if (!options_.single_part)
                value(plan.part_counts, parts, counts.size());
            for (std::uint64_t count : counts)
                value(plan.point_counts, points, count);
            std::int64_t x = rx;
            std::int64_t y = ry;
            // When shapes are chained, (rx, ry) is the last point of the shape before, and the
            // block's reference only for the first. An empty shape counts as being there.
            const bool at_reference
                = coordinates.empty() || (coordinates[0].first == rx && coordinates[0].second == ry);
            const bool start_bit = options_.start_flags && at_reference;
            if (options_.start_flags && out)
                out->bit(start_bit);
            if (!start_bit) {
                // Without a start bit set, a first pair of deltas is written even for an empty
                // shape, which gets two zeros.
                const auto first = coordinates.empty() ? std::make_pair(rx, ry) : coordinates[0];
                value(plan.deltas, xy, as_value(first.first - x));
                value(plan.deltas, xy, as_value(first.second - y));
                x = first.first;
                y = first.second;
            }
            // The first point is settled above. From (10, 20) a next point (13, 18) gives 3 and
            // then 4294967294, the 32-bit form of -2.
            for (std::size_t i = 1; i < coordinates.size(); ++i) {
                value(plan.deltas, xy, as_value(coordinates[i].first - x));
                value(plan.deltas, xy, as_value(coordinates[i].second - y));
                x = coordinates[i].first;
                y = coordinates[i].second;
            }
            // Unchained shapes all start from the block's reference, so one can be decoded without
            // the deltas of those before it.
            if (!options_.unchained) {
                rx = x;
                ry = y;
            }
        }
    }

    // Writes one block: flags, reference, coder headers, then the records. The reference must be
    // set before the first walk, since both walks start their deltas from it.
    std::string write(const std::vector<const Stored_shape*>& shapes)
    {
        const bool all_null = options_.null_marks
            && std::all_of(shapes.begin(), shapes.end(), [](const Stored_shape* s) { return s->null; });
        // The first point found becomes the reference, so the first shape with points starts with
        // zero deltas or a set start bit. A block without such a point keeps (0, 0).
        for (const Stored_shape* shape : shapes)
            if (!shape->null && !shape->parts.empty() && !shape->parts[0].empty()) {
                const Grid_point& p = shape->parts[0][0];
                reference_ = { second_ ? p.z : p.x, second_ ? p.m : p.y };
                break;
            }
        Bit_writer out;
        out.bit(options_.null_marks);
        if (options_.null_marks)
            out.bit(all_null);
        // A block of nulls ends after its marks, with no reference and no coders.
        if (all_null) {
            for (std::size_t i = 0; i < shapes.size(); ++i)
                out.bit(true);
            return out.words();
        }
        out.bit(options_.start_flags);
        out.bit(options_.unchained);
        out.bit(options_.single_part);
        out.uint32(static_cast<std::uint32_t>(reference_.first));
        out.uint32(static_cast<std::uint32_t>(reference_.second));
        for (int spare = options_.single_part ? 2 : 4; spare > 0; --spare)
            out.varint(0, 5);
        Coded_values plan;
        // The planning pass; the coders below are built from what it collects.
        walk(shapes, plan, nullptr, nullptr, nullptr, nullptr);
        using Form = Value_coder_writer::Form;
        auto with_one = [](std::vector<std::uint64_t> values) {
            if (values.empty())
                values.push_back(0); // a coder needs a value to plan its code
            return values;
        };
        Value_coder_writer xy(Form::geometry, {}, with_one(plan.deltas));
        Value_coder_writer parts(Form::geometry, {}, with_one(plan.part_counts));
        Value_coder_writer points(Form::geometry, {}, with_one(plan.point_counts));
        // The coder headers come before all the values, in the order xy, parts, points. The part
        // coder's header is left out together with the part counts.
        xy.write_header(out);
        if (!options_.single_part)
            parts.write_header(out);
        points.write_header(out);
        walk(shapes, plan, &out, &xy, &parts, &points);
        return out.words();
    }

private:
    // Held by reference, so the options must outlive this object.
    const Geometry_storage_options& options_;
    bool second_;
    std::pair<std::int32_t, std::int32_t> reference_ { 0, 0 };
};

std::uint64_t double_bits(double value)
{
    std::uint64_t word;
    std::memcpy(&word, &value, sizeof word);
    return word;
}

} // namespace

// Needs per_block above zero, since the block loop advances by it.
std::string write_geometry_storage(const std::vector<Stored_shape>& shapes, const Geometry_storage_options& options)
{
    const bool zm = options.has_z || options.has_m;
    // Room for the header's offset, which is known only once everything else is written.
    std::string bytes(4, '\0');
    // One row of the block table and one of the box table. The box holds min x, max x, min y and
    // max y, with the shift applied.
    struct Block
    {
        std::uint32_t cumulative, xy_offset, zm_offset;
        std::int32_t box[4];
    };
    std::vector<Block> blocks;
    std::int32_t max_gx = 0, max_gy = 0;
    std::uint32_t max_parts = 0, max_points = 0;
    for (std::size_t first = 0; first < shapes.size(); first += options.per_block) {
        std::vector<const Stored_shape*> members;
        for (std::size_t i = first; i < std::min(shapes.size(), first + options.per_block); ++i)
            members.push_back(&shapes[i]);
        // The count runs over all blocks so far: 10 shapes at 4 to a block give 4, 8 and 10. The
        // box starts inside out, and a block without points keeps it so.
        Block block { static_cast<std::uint32_t>(first + members.size()), 0, 0,
            { std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(),
                std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min() } };
        for (const Stored_shape* shape : members) {
            std::uint32_t points = 0;
            for (const auto& part : shape->parts) {
                points += static_cast<std::uint32_t>(part.size());
                for (const Grid_point& p : part) {
                    const std::int32_t gx = p.x + options.x_shift;
                    const std::int32_t gy = p.y + options.y_shift;
                    block.box[0] = std::min(block.box[0], gx);
                    block.box[1] = std::max(block.box[1], gx);
                    block.box[2] = std::min(block.box[2], gy);
                    block.box[3] = std::max(block.box[3], gy);
                    max_gx = std::max(max_gx, gx);
                    max_gy = std::max(max_gy, gy);
                }
            }
            // Null and empty shapes count as one part here, so the maximum is at least 1 once
            // there is a shape.
            max_parts = std::max<std::uint32_t>(max_parts, std::max<std::size_t>(1, shape->parts.size()));
            max_points = std::max(max_points, points);
        }
        block.xy_offset = static_cast<std::uint32_t>(bytes.size());
        bytes += Block_records(options, false).write(members);
        if (zm) {
            block.zm_offset = static_cast<std::uint32_t>(bytes.size());
            bytes += Block_records(options, true).write(members);
        }
        blocks.push_back(block);
    }
    const auto block_table = static_cast<std::uint32_t>(bytes.size());
    for (const Block& block : blocks) {
        append_le(bytes, block.cumulative, 4);
        append_le(bytes, block.xy_offset, 4);
        if (zm)
            append_le(bytes, block.zm_offset, 4);
    }
    const auto box_table = static_cast<std::uint32_t>(bytes.size());
    for (const Block& block : blocks)
        for (std::int32_t side : block.box)
            append_le(bytes, static_cast<std::uint32_t>(side), 4);

    // The grid: cells of cell_size index units over [0, max] in both
    // directions, widened so that neither direction has more than
    // max_grid_cells: a fine grid unit over a wide extent must not make a
    // grid of the square of its length.
    const std::uint32_t extent = static_cast<std::uint32_t>(std::max({ 0, max_gx, max_gy }));
    // An extent of 1000 keeps a cell size of 64 and gives 16 columns. An extent of 100000 needs
    // 100000 / 256 + 1 = 391, which gives 256 columns. The + 1 also keeps the cell above zero for
    // the divisions below.
    const std::uint32_t cell = std::max(options.cell_size, extent / max_grid_cells + 1);
    const std::uint32_t columns = std::max(0, max_gx) / cell + 1;
    const std::uint32_t rows = std::max(0, max_gy) / cell + 1;
    std::vector<std::vector<std::uint32_t>> cells(std::size_t(columns) * rows);
    // The grid starts at 0, so negative coordinates fall into the first cell. Dividing in 64 bits
    // keeps the sign, which an unsigned division would lose.
    auto clamp_cell = [cell](std::int32_t coordinate, std::uint32_t count) {
        return std::clamp<std::int64_t>(coordinate / std::int64_t(cell), 0, count - 1);
    };
    for (std::uint32_t b = 0; b < blocks.size(); ++b) {
        const Block& block = blocks[b];
        // The box is still inside out: the block has no points and belongs to no cell.
        if (block.box[0] > block.box[1])
            continue;
        // A block is listed in every cell its box touches, and each cell's list is ascending
        // because blocks are taken in order.
        for (std::int64_t r = clamp_cell(block.box[2], rows); r <= clamp_cell(block.box[3], rows); ++r)
            for (std::int64_t c = clamp_cell(block.box[0], columns); c <= clamp_cell(block.box[1], columns); ++c)
                cells[c + columns * r].push_back(b);
    }
    // Five leading values, then for each cell, row by row, the index of its list, then the lists,
    // each led by its length. Two cells holding {0} and {0, 1} give the indices 7 and 9, followed
    // by 1, 0, 2, 0, 1.
    std::vector<std::uint32_t> grid { columns, rows, cell, cell, 0 };
    grid.resize(5 + cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        grid[5 + i] = static_cast<std::uint32_t>(grid.size());
        grid.push_back(static_cast<std::uint32_t>(cells[i].size()));
        grid.insert(grid.end(), cells[i].begin(), cells[i].end());
    }
    const auto grid_offset = static_cast<std::uint32_t>(bytes.size());
    bytes += write_compressed_storage_uint32(grid, 32);

    const auto header_offset = static_cast<std::uint32_t>(bytes.size());
    Bit_writer header;
    header.uint32(options.version);
    header.uint32((options.polygons ? 1 : 0) | (options.has_z ? 2 : 0) | (options.has_m ? 4 : 0));
    header.uint32(0);
    header.uint32(0);
    header.uint32(block_table);
    header.uint32(box_table);
    header.uint32(grid_offset);
    header.uint32(options.geometry_id_field);
    header.uint32(static_cast<std::uint32_t>(options.spatial_reference.size()));
    for (char16_t unit : options.spatial_reference)
        header.bits(unit, 16);
    for (int spare = 0; spare < 12; ++spare)
        header.uint32(0);
    header.uint32(64); // block buffer bytes
    header.uint32(static_cast<std::uint32_t>(shapes.size()));
    header.uint32(max_parts);
    header.uint32(max_points);
    for (double value : { options.xy_scale, options.x_origin, options.y_origin })
        header.bits(double_bits(value), 64);
    if (zm)
        for (double value : { options.z_scale, options.z_origin, options.m_scale, options.m_origin })
            header.bits(double_bits(value), 64);
    // The shifts go x first, but the maxima after them go y first.
    header.uint32(static_cast<std::uint32_t>(options.x_shift));
    header.uint32(static_cast<std::uint32_t>(options.y_shift));
    header.uint32(static_cast<std::uint32_t>(max_gy));
    header.uint32(static_cast<std::uint32_t>(max_gx));
    header.uint32(static_cast<std::uint32_t>(blocks.size()));
    bytes += header.words();
    std::string offset;
    append_le(offset, header_offset, 4);
    // Four bytes replace four, so the offsets already written stay right.
    bytes.replace(0, 4, offset);
    return bytes;
}
