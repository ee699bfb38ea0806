#include "geodatabase/shapefile/Sbn_index.h"

#include "geodatabase/shapefile/shapefile_bytes.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Envelope.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr int grid_last = 255;

// A grid coordinate from a scaled distance, truncated toward zero and held
// to the grid (NaN and infinities included) before it becomes an integer.
int to_grid(double scaled, int offset)
{
    if (!(scaled > -1.0))
        return 0;
    if (!(scaled < double(grid_last)))
        return grid_last;
    return std::min(static_cast<int>(scaled) + offset, grid_last);
}

bool ranges_overlap(int a_low, int a_high, int b_low, int b_high)
{
    return (a_low >= b_low && a_low <= b_high) || (a_high >= b_low && a_high <= b_high)
        || (a_low <= b_low && a_high >= b_high);
}

} // namespace

bool Sbn_index::Grid_box::overlaps(const Grid_box& other) const
{
    return ranges_overlap(xmin, xmax, other.xmin, other.xmax) && ranges_overlap(ymin, ymax, other.ymin, other.ymax);
}

Sbn_index::Sbn_index(const std::string& path, std::int32_t table_shapes)
{
    // The tree is read bin by bin at every search: in memory, when small.
    if (!open(path, true))
        return;
    const auto& bytes = header();
    // The table's count is the one used: a header count beyond it names no
    // shape and would size the answer to a query that contains the extent.
    shape_count_ = std::max(table_shapes, 0);
    if (header_word(1) < 0) {
        xmin_ = Shape_file::read_big_double(bytes.data() + 32);
        ymin_ = Shape_file::read_big_double(bytes.data() + 40);
        xmax_ = Shape_file::read_big_double(bytes.data() + 48);
        ymax_ = Shape_file::read_big_double(bytes.data() + 56);
    } else {
        xmin_ = Shape_file::read_big_float(bytes.data() + 32);
        ymin_ = Shape_file::read_big_float(bytes.data() + 36);
        xmax_ = Shape_file::read_big_float(bytes.data() + 40);
        ymax_ = Shape_file::read_big_float(bytes.data() + 44);
    }
    x_scale_ = 255.0 / (xmax_ - xmin_);
    y_scale_ = 255.0 / (ymax_ - ymin_);
    // An index of another shapefile (or of an older state of this one): its
    // bins cannot be trusted to hold every shape.
    if (Shape_file::read_big_int32(bytes.data() + 28) != table_shapes)
        return;
    try {
        const std::int32_t length = locate_record(0);
        std::vector<std::uint8_t> content(static_cast<std::size_t>(length));
        if (!read_content(content.data(), length))
            return;
        nodes_.reserve(content.size() / 8);
        for (std::size_t at = 0; at + 8 <= content.size(); at += 8)
            nodes_.emplace_back(Shape_file::read_big_int32(&content[at]), Shape_file::read_big_int32(&content[at + 4]));
    } catch (const std::runtime_error&) {
        // A tree that cannot be read is an index without nodes.
        nodes_.clear();
    }
}

std::pair<int, int> Sbn_index::grid_range(double low, double high, double extent_low, double scale)
{
    if (!std::isfinite(scale) || scale <= 0)
        return { 0, grid_last };
    return { to_grid((low - extent_low) * scale, 0), to_grid((high - extent_low) * scale, 1) };
}

std::vector<std::int32_t> Sbn_index::search(const Geometry::Envelope& query)
{
    std::vector<std::int32_t> ids;
    Geometry::Envelope_2D q;
    query.query_envelope_2D(q);
    if (!is_open() || shape_count_ < 1 || q.is_empty())
        return ids;
    // Without nodes nothing tells where a shape lies: every one is a
    // candidate, for the caller's own test of its shape.
    if (nodes_.empty() || (xmin_ >= q.xmin && q.xmax >= xmax_ && ymin_ >= q.ymin && q.ymax >= ymax_)) {
        ids.reserve(static_cast<std::size_t>(shape_count_));
        for (std::int32_t id = 1; id <= shape_count_; ++id)
            ids.push_back(id);
        return ids;
    }
    if (q.xmin > xmax_ || q.xmax < xmin_ || q.ymin > ymax_ || q.ymax < ymin_)
        return ids;
    const auto [gx_min, gx_max] = grid_range(q.xmin, q.xmax, xmin_, x_scale_);
    const auto [gy_min, gy_max] = grid_range(q.ymin, q.ymax, ymin_, y_scale_);
    bins_read_.assign(static_cast<std::size_t>(record_count()), false);
    visit(1, 0, { 0, 0, grid_last, grid_last }, { gx_min, gy_min, gx_max, gy_max }, ids);
    return ids;
}

void Sbn_index::visit(std::int64_t node, int depth, Grid_box box, const Grid_box& query, std::vector<std::int32_t>& ids)
{
    if (node > std::int64_t(nodes_.size()))
        return;
    const bool even = node % 2 == 0;
    if (depth % 2 == 1) {
        const int mid = box.xmin + (box.xmax - box.xmin) / 2;
        (even ? box.xmin : box.xmax) = mid;
    } else if (depth > 0) {
        const int mid = box.ymin + (box.ymax - box.ymin) / 2;
        (even ? box.ymin : box.ymax) = mid;
    }
    if (!box.overlaps(query))
        return;
    collect(node, query, ids);
    if (2 * node <= std::int64_t(nodes_.size())) {
        visit(2 * node, depth + 1, box, query, ids);
        visit(2 * node + 1, depth + 1, box, query, ids);
    }
}

void Sbn_index::collect(std::int64_t node, const Grid_box& query, std::vector<std::int32_t>& ids)
{
    const auto [first_bin, feature_count] = nodes_[static_cast<std::size_t>(node - 1)];
    std::int64_t entries = 0;
    for (std::int64_t bin = first_bin; entries < feature_count; ++bin) {
        const std::int64_t index = bin - 1;
        // A bin another node read already: the tree is damaged, and the
        // entries were taken once.
        if (index >= 0 && index < std::int64_t(bins_read_.size())) {
            if (bins_read_[static_cast<std::size_t>(index)])
                return;
            bins_read_[static_cast<std::size_t>(index)] = true;
        }
        // Outside the records: locate_record raises the invalid number.
        const std::int32_t length = locate_record(index < record_count() ? static_cast<std::int32_t>(index) : -1);
        bin_.resize(static_cast<std::size_t>(length));
        if (!read_content(bin_.data(), length))
            return;
        for (std::size_t at = 0; at + 8 <= bin_.size(); at += 8, ++entries) {
            const Grid_box entry { bin_[at], bin_[at + 1], bin_[at + 2], bin_[at + 3] };
            if (entry.overlaps(query))
                ids.push_back(Shape_file::read_big_int32(&bin_[at + 4]));
        }
        // An empty bin: nothing more can follow it.
        if (bin_.size() < 8)
            return;
    }
}

} // namespace Vexa_runtimecore::Geodatabase
