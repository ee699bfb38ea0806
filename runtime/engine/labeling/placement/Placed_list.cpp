/*
 * Keeps placed records in one array in placing order and finds the earliest one that overlaps a
 * footprint. The grid and the list of large records hold indices into that array, so sorting
 * candidate indices restores the placing order, and a removal leaves a null instead of shifting
 * entries. The grid only narrows the choice; the overlap test on the footprints decides.
 */
#include "labeling/placement/Placed_list.h"

#include "labeling/engine/Label_footprint.h"
#include "labeling/engine/Position_record.h"
#include "labeling/engine/overlap_tests.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Labeling {

namespace {

// A footprint covering more cells than this is tested against every
// candidate instead of filling the grid.
constexpr std::int64_t max_cells = 64;

} // namespace

// A value that is not positive and finite is replaced: the cell size by 1, so that the divisions
// work, and the period by 0, which turns wrapping off.
Placed_list::Placed_list(double cell_size, double wrap_width)
    : cell_size_(cell_size > 0 && std::isfinite(cell_size) ? cell_size : 1)
    , wrap_width_(wrap_width > 0 && std::isfinite(wrap_width) ? wrap_width : 0)
{ }

void Placed_list::clear()
{
    entries_.clear();
    index_of_.clear();
    grid_.clear();
    large_.clear();
    count_ = 0;
}

// With cells of 64, x from 10 to 200 gives columns 0 to 3 and y from -5 to 20 gives rows -1 and 0,
// eight cells in all.
bool Placed_list::cells_of(double xmin, double ymin, double xmax, double ymax, std::vector<Cell>& cells) const
{
    const double x0 = std::floor(xmin / cell_size_);
    const double x1 = std::floor(xmax / cell_size_);
    const double y0 = std::floor(ymin / cell_size_);
    const double y1 = std::floor(ymax / cell_size_);
    // Far out coordinates do not fit the cell numbers: large, like a box of
    // too many cells.
    constexpr double reach = 1e9;
    // The negated form makes NaN fail the test as well.
    if (!(std::abs(x0) < reach && std::abs(x1) < reach && std::abs(y0) < reach && std::abs(y1) < reach))
        return false;
    if (!(x1 - x0 < max_cells && y1 - y0 < max_cells && (x1 - x0 + 1) * (y1 - y0 + 1) <= max_cells))
        return false;
    for (double x = x0; x <= x1; ++x)
        for (double y = y0; y <= y1; ++y) {
            // Goes through the signed type because converting a negative double straight to
            // unsigned is undefined.
            const auto ix = static_cast<std::uint32_t>(static_cast<std::int32_t>(x));
            const auto iy = static_cast<std::uint32_t>(static_cast<std::int32_t>(y));
            cells.push_back(static_cast<Cell>(ix) << 32 | iy);
        }
    return true;
}

void Placed_list::cells_with_wrap(const Label_footprint& footprint, std::vector<Cell>& cells, bool& too_large) const
{
    const Geometry::Envelope_2D& e = footprint.envelope;
    // The overlap tests compare a footprint once more shifted by a period;
    // the grid looks in both shifted places so as to miss none of them.
    const double shifts[] = { 0, wrap_width_, -wrap_width_ };
    const std::size_t count = wrap_width_ > 0 ? 3 : 1;
    too_large = false;
    // Stops at the first place that is too large and leaves the cells partly filled; both callers
    // then ignore them.
    for (std::size_t k = 0; k < count && !too_large; ++k)
        too_large = !cells_of(e.xmin + shifts[k], e.ymin, e.xmax + shifts[k], e.ymax, cells);
}

void Placed_list::append(Position_record* record)
{
    const std::size_t index = entries_.size();
    entries_.push_back(record);
    // A record must be removed before it is appended again: a second index would replace this one,
    // and remove could no longer reach the earlier entry.
    index_of_[record] = index;
    ++count_;
    const Geometry::Envelope_2D& e = record->footprint.envelope;
    // A footprint without quads overlaps nothing.
    if (!(e.xmin <= e.xmax && e.ymin <= e.ymax))
        return;
    std::vector<Cell> cells;
    bool too_large = false;
    cells_with_wrap(record->footprint, cells, too_large);
    if (too_large) {
        large_.push_back(index);
        return;
    }
    // The shifted ranges can cover a cell twice, while the index should stand in it once.
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    for (Cell cell : cells)
        grid_[cell].push_back(index);
}

bool Placed_list::remove(const Position_record* record)
{
    const auto found = index_of_.find(record);
    if (found == index_of_.end())
        return false;
    // Indices left in the grid and the large list stay valid and lead to this null, which searches
    // skip.
    entries_[found->second] = nullptr;
    index_of_.erase(found);
    --count_;
    return true;
}

std::vector<Position_record*> Placed_list::records() const
{
    std::vector<Position_record*> out;
    out.reserve(count_);
    for (Position_record* record : entries_)
        if (record)
            out.push_back(record);
    return out;
}

Position_record* Placed_list::first_overlapping(
    const Label_footprint& footprint, const Position_record* skip, const Position_record* also_skip) const
{
    const Geometry::Envelope_2D& e = footprint.envelope;
    if (!(e.xmin <= e.xmax && e.ymin <= e.ymax))
        return nullptr;
    std::vector<std::size_t> candidates = large_;
    std::vector<Cell> cells;
    bool too_large = false;
    cells_with_wrap(footprint, cells, too_large);
    if (too_large) {
        // Covers the whole array in placing order, so this branch needs no sorting.
        candidates.resize(entries_.size());
        for (std::size_t i = 0; i < entries_.size(); ++i)
            candidates[i] = i;
    } else {
        for (Cell cell : cells) {
            const auto found = grid_.find(cell);
            if (found != grid_.end())
                candidates.insert(candidates.end(), found->second.begin(), found->second.end());
        }
        // With large index 5 and grid hits 7 and 2, the records are tried in the order 2, 5, 7.
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    }
    for (std::size_t i : candidates) {
        Position_record* record = entries_[i];
        if (!record || record == skip || record == also_skip)
            continue;
        if (overlaps(footprint, record->footprint, wrap_width_))
            return record;
    }
    return nullptr;
}

} // namespace Vexa_runtimecore::Labeling
