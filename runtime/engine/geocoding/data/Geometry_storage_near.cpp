#include "geocoding/data/Geometry_storage_impl.h"

#include "geocoding/data/Geometry_block_decoder.h"
#include "geocoding/storage/Bit_stream.h"
#include "geocoding/storage/format_check.h"
#include "geometry/model/Point.h"

#include <algorithm>
#include <limits>

// The near search of the geometry storage and what it keeps between
// searches.

namespace Vexa_runtimecore::Geocoding {

std::vector<std::uint32_t> Geometry_storage_impl::find_near(const Geometry::Point& point, double tolerance)
{
    std::vector<std::uint32_t> found;
    const double x = point.get_x();
    const double y = point.get_y();
    search_near(x, y, tolerance, found);
    if (x - tolerance < -180)
        search_near(x + 360, y, tolerance, found);
    else if (x + tolerance > 180)
        search_near(x - 360, y, tolerance, found);
    return found;
}

namespace {

// Min x, max x, min y, max y.
using Query_box = std::array<std::int64_t, 4>;

// A box meets the query when its maxima plus one reach it; a box whose
// minimum passes its maximum (a null or empty geometry's) meets nothing.
template <typename Box>
bool box_meets(const Box& box, const Query_box& query)
{
    return box[0] <= box[1] && std::int64_t(box[1]) + 1 >= query[0] && std::int64_t(box[3]) + 1 >= query[2]
        && query[1] >= box[0] && query[3] >= box[2];
}

// Calls f(geometry boxes, run boxes) with a block of `count` geometries'
// boxes in the form it keeps them.
template <typename Near_boxes, typename F>
void with_boxes(const Near_boxes& near, std::uint32_t count, F&& f)
{
    if (!near.offsets.empty())
        f(near.offsets.data(), near.runs_inline ? near.runs.data() : near.offsets.data() + count);
    else
        f(near.boxes.data(), near.boxes.data() + count);
}

} // namespace

void Geometry_storage_impl::search_near(double x, double y, double tolerance, std::vector<std::uint32_t>& found)
{
    const Header& h = header_;
    const std::int64_t fx = grid_coordinate((x - h.x_origin) / h.xy_scale);
    const std::int64_t fy = grid_coordinate((y - h.y_origin) / h.xy_scale);
    const std::int64_t ft = grid_coordinate(tolerance / h.xy_scale);
    // A geometry is near when its maxima plus one reach the query box, so
    // cells and blocks are chosen with the box's minima lowered by one:
    // otherwise a geometry whose maximum lies just below the box would pass
    // its own test but never be decoded.
    const std::array<std::int64_t, 4> query { fx + h.x_shift - ft - 1, fx + h.x_shift + ft, fy + h.y_shift - ft - 1,
        fy + h.y_shift + ft };
    blocks_in_cells(query);
    const Query_box near_query { fx - ft, fx + ft, fy - ft, fy + ft };
    // The query in the frame of a block's boxes.
    auto query_for = [&](const Near_boxes& near) {
        if (near.offsets.empty())
            return near_query;
        return Query_box { near_query[0] - near.x, near_query[1] - near.x, near_query[2] - near.y,
            near_query[3] - near.y };
    };
    // In two passes, runs first and then their members, each pass asking
    // for the memory of all its boxes before testing any: the boxes lie all
    // over memory, and waiting for them one at a time is what costs. Boxes
    // from `from` to `to` span at most two cache lines.
    auto ask_for = [](const auto* from, const auto* to) {
        __builtin_prefetch(from);
        __builtin_prefetch(to - 1);
    };
    for (std::uint32_t block : blocks_found_)
        if (const Near_boxes* near = boxes_of_block(block)) {
            const std::uint32_t count = geometries_in_block(block);
            const std::uint32_t runs = std::min((count + boxes_per_group - 1) / boxes_per_group, inline_runs);
            with_boxes(*near, count, [&](const auto*, const auto* run_boxes) { ask_for(run_boxes, run_boxes + runs); });
        }
    runs_found_.clear();
    for (std::uint32_t block : blocks_found_) {
        const std::uint32_t first = block == 0 ? 0 : blocks_[block - 1].cumulative;
        const std::uint32_t count = blocks_[block].cumulative - first;
        if (count == 0)
            continue;
        const Near_boxes& near = near_boxes_[block];
        const Query_box q = query_for(near);
        with_boxes(near, count, [&](const auto* boxes, const auto* run_boxes) {
            for (std::uint32_t start = 0; start < count; start += boxes_per_group) {
                if (!box_meets(run_boxes[start / boxes_per_group], q))
                    continue;
                const std::uint32_t length = std::min(count - start, boxes_per_group);
                runs_found_.push_back({ &near, start, first + start, length, count });
                ask_for(boxes + start, boxes + start + length);
            }
        });
    }
    for (const Run& run : runs_found_) {
        const Query_box q = query_for(*run.block);
        with_boxes(*run.block, run.count, [&](const auto* boxes, const auto*) {
            for (std::uint32_t j = 0; j < run.length; ++j)
                if (box_meets(boxes[run.start + j], q))
                    found.push_back(run.first + j);
        });
    }
}

void Geometry_storage_impl::blocks_in_cells(const std::array<std::int64_t, 4>& query)
{
    std::vector<std::uint32_t>& found = blocks_found_;
    found.clear();
    const Grid_values& g = grid_values_;
    if (g.columns == 0 || g.rows == 0)
        return;
    auto cell = [](std::int64_t coordinate, std::uint32_t size, std::uint32_t cells) {
        return std::clamp<std::int64_t>(coordinate / size, 0, cells - 1);
    };
    const std::int64_t c0 = cell(query[0], g.cell_width, g.columns);
    const std::int64_t c1 = cell(query[1], g.cell_width, g.columns);
    const std::int64_t r0 = cell(query[2], g.cell_height, g.rows);
    const std::int64_t r1 = cell(query[3], g.cell_height, g.rows);
    const auto meets = [&](const Grid_box& box) {
        return box[0] <= query[1] && query[0] <= box[1] && box[2] <= query[3] && query[2] <= box[3];
    };
    // A query wider than the data's blocks costs no more than a look at
    // every block's box: a fine grid has far more cells than blocks, most
    // of them empty.
    if (std::uint64_t(c1 - c0 + 1) * std::uint64_t(r1 - r0 + 1) > blocks_.size()) {
        for (std::uint32_t b = 0; b < blocks_.size(); ++b)
            if (meets(blocks_[b].box))
                found.push_back(b);
        return;
    }
    for (std::int64_t r = r0; r <= r1; ++r) {
        for (std::int64_t c = c0; c <= c1; ++c) {
            const auto [entries, k] = blocks_of_cell(static_cast<std::uint32_t>(c + std::int64_t(g.columns) * r));
            for (std::uint32_t n = 0; n < k; ++n)
                if (meets(entries[n].box))
                    found.push_back(entries[n].block);
        }
    }
    if (c0 != c1 || r0 != r1) {
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }
}

std::pair<const Geometry_storage_impl::Cell_block*, std::uint32_t> Geometry_storage_impl::blocks_of_cell(
    std::uint32_t cell)
{
    constexpr auto unread = std::numeric_limits<std::uint32_t>::max();
    const std::uint64_t cells = std::uint64_t(grid_values_.columns) * grid_values_.rows;
    // One (start, count) per cell, unless the grid claims more cells than
    // the part has bytes.
    if (cell_lists_.empty() && cells <= bits_->source_size())
        cell_lists_.assign(cells, { unread, 0 });
    if (!cell_lists_.empty() && cell_lists_[cell].first != unread)
        return { cell_blocks_.data() + cell_lists_[cell].first, cell_lists_[cell].second };

    std::uint32_t position = 0;
    grid_.get(5 + cell, position);
    check_format(position < grid_.size());
    std::uint32_t k = 0;
    grid_.get(position, k);
    check_format(k <= grid_.size() - position - 1);
    const auto start = static_cast<std::uint32_t>(cell_blocks_.size());
    // Lists that overlap could make the kept lists outgrow the index: past
    // its size they are read each time instead.
    const bool keep = !cell_lists_.empty() && std::uint64_t(start) + k <= grid_.size();
    std::vector<Cell_block>& into = keep ? cell_blocks_ : cell_read_;
    const std::size_t from = keep ? start : 0;
    into.resize(from + k);
    for (std::uint32_t n = 0; n < k; ++n) {
        Cell_block& entry = into[from + n];
        grid_.get(position + 1 + n, entry.block);
        if (entry.block >= blocks_.size()) {
            into.resize(from);
            check_format(false);
        }
        entry.box = blocks_[entry.block].box;
    }
    if (keep)
        cell_lists_[cell] = { start, k };
    return { into.data() + from, k };
}

std::uint32_t Geometry_storage_impl::geometries_in_block(std::uint32_t block) const
{
    return blocks_[block].cumulative - (block == 0 ? 0 : blocks_[block - 1].cumulative);
}

const Geometry_storage_impl::Near_boxes* Geometry_storage_impl::boxes_of_block(std::uint32_t block)
{
    if (near_boxes_.size() != blocks_.size())
        near_boxes_.resize(blocks_.size());
    Near_boxes& kept = near_boxes_[block];
    const std::uint32_t count = geometries_in_block(block);
    if (count == 0)
        return nullptr;
    if (!kept.empty())
        return &kept;
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    constexpr Grid_box nothing { highest, lowest, highest, lowest };
    // Grown as records decode (from at most a few thousand), so that memory
    // follows the bits read, not the count the block claims; kept only when
    // the whole block decodes.
    const std::uint32_t runs = (count + boxes_per_group - 1) / boxes_per_group;
    std::vector<Grid_box> boxes;
    boxes.reserve(std::min<std::uint64_t>(std::uint64_t(count) + runs, 4096));
    Geometry_block_decoder decoder;
    decoder.start(*bits_, blocks_[block].xy_offset, header_.limits);
    Decoded_geometry record;
    for (std::uint32_t j = 0; j < count; ++j) {
        decoder.decode_next(*bits_, record);
        if (record.null || record.xs.empty()) {
            boxes.push_back(nothing);
            continue;
        }
        const auto [min_x, max_x] = std::minmax_element(record.xs.begin(), record.xs.end());
        const auto [min_y, max_y] = std::minmax_element(record.ys.begin(), record.ys.end());
        boxes.push_back({ *min_x, *max_x, *min_y, *max_y });
    }
    Grid_box all = nothing;
    for (std::uint32_t start = 0; start < count; start += boxes_per_group) {
        Grid_box run = nothing;
        for (std::uint32_t j = start; j < std::min(count, start + boxes_per_group); ++j)
            run = { std::min(run[0], boxes[j][0]), std::max(run[1], boxes[j][1]), std::min(run[2], boxes[j][2]),
                std::max(run[3], boxes[j][3]) };
        boxes.push_back(run);
        all = { std::min(all[0], run[0]), std::max(all[1], run[1]), std::min(all[2], run[2]),
            std::max(all[3], run[3]) };
    }
    // Null and empty geometries (min above max) keep that order as
    // offsets: 0xFFFF to 0.
    constexpr std::int64_t reach = std::numeric_limits<std::uint16_t>::max();
    const bool any = all[0] <= all[1];
    if (any && (std::int64_t(all[1]) - all[0] > reach || std::int64_t(all[3]) - all[2] > reach)) {
        boxes.shrink_to_fit();
        kept.boxes = std::move(boxes);
    } else {
        kept.x = any ? all[0] : 0;
        kept.y = any ? all[2] : 0;
        auto offset = [&](const Grid_box& box) -> Offset_box {
            if (box[0] > box[1])
                return { 0xFFFF, 0, 0xFFFF, 0 };
            return { std::uint16_t(box[0] - kept.x), std::uint16_t(box[1] - kept.x), std::uint16_t(box[2] - kept.y),
                std::uint16_t(box[3] - kept.y) };
        };
        kept.runs_inline = runs <= inline_runs;
        const std::size_t kept_count = kept.runs_inline ? count : boxes.size();
        kept.offsets.reserve(kept_count);
        for (std::size_t j = 0; j < kept_count; ++j)
            kept.offsets.push_back(offset(boxes[j]));
        if (kept.runs_inline)
            for (std::uint32_t r = 0; r < runs; ++r)
                kept.runs[r] = offset(boxes[count + r]);
    }
    near_box_bytes_ += kept.offsets.capacity() * sizeof(Offset_box) + kept.boxes.capacity() * sizeof(Grid_box);
    return &kept;
}

} // namespace Vexa_runtimecore::Geocoding
