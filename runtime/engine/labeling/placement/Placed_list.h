#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Labeling {

class Position_record;
struct Label_footprint;

// The records placed so far in a pass, in the order they were placed, with a
// grid over their footprints' envelopes so that a candidate meets only its
// neighbours. Which overlapping record a search reports is still decided by
// that order: the earliest placed one. Records are not owned; their
// footprints must not change while they are in the list.
class Placed_list
{
public:
    // `cell_size` in screen units, above 0; `wrap_width` the world's period
    // when it wraps horizontally, else 0.
    Placed_list(double cell_size, double wrap_width);

    void clear();
    void append(Position_record* record);
    // Takes the record out; false when it is not in the list.
    bool remove(const Position_record* record);
    // The records still in the list, in placing order.
    std::vector<Position_record*> records() const;
    std::size_t size() const { return count_; }

    // The earliest placed record other than the two skipped ones (either may
    // be null) whose footprint overlaps `footprint`; null when none does.
    Position_record* first_overlapping(
        const Label_footprint& footprint, const Position_record* skip, const Position_record* also_skip) const;

private:
    using Cell = std::uint64_t;
    // The cells the x and y ranges cover; false (nothing filled) when there
    // are too many, which sends a record to the list of large ones.
    bool cells_of(double xmin, double ymin, double xmax, double ymax, std::vector<Cell>& cells) const;
    void cells_with_wrap(const Label_footprint& footprint, std::vector<Cell>& cells, bool& too_large) const;

    double cell_size_;
    double wrap_width_;
    // Placing order; a removed record leaves a null behind.
    std::vector<Position_record*> entries_;
    std::unordered_map<const Position_record*, std::size_t> index_of_;
    std::unordered_map<Cell, std::vector<std::size_t>> grid_;
    std::vector<std::size_t> large_;
    std::size_t count_ = 0;
};

} // namespace Vexa_runtimecore::Labeling
