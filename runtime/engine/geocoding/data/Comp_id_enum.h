#pragma once

#include "geocoding/search/Match_result_item.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// The record ids of one stored id list, decoded one value at a time from a
// private copy of the coded list. A value with bit 31 clear is one id;
// 0xFFFFFFFF opens a run (first id, then length); any other value with bit
// 31 set stands for the pair v, v + 1 of its low 31 bits. A list that ends
// inside a run, or a run that passes the last 32-bit id, is malformed:
// reading or counting it throws std::out_of_range.
class Comp_id_enum : public Search_browser
{
public:
    static constexpr std::uint32_t run_marker = 0xFFFFFFFF;
    static constexpr std::uint32_t pair_bit = 0x80000000;

    explicit Comp_id_enum(std::vector<std::uint32_t> coded);

    void reset() override;
    bool next(Search_result_item& item) override;
    // Counts from the counting cursor, which ends at the end of the list:
    // after reset() it tells whether the list holds any id, a second call
    // without reset() answers false.
    bool has_items() const override { return count_ids() != 0; }
    void clone(std::shared_ptr<Search_browser>& out) const override;

    // The ids between the counting cursor and the end; moves the cursor to the end.
    std::uint64_t count_ids() const;

private:
    // The run that starts at coded_[position] (the marker): first id and length.
    std::pair<std::uint32_t, std::uint32_t> run_at(std::size_t position) const;

    std::vector<std::uint32_t> coded_;
    std::size_t read_position_ = 0;
    std::uint32_t pending_next_ = 0; // the next id of the run being read
    std::uint64_t pending_count_ = 0; // ids of that run still to deliver
    mutable std::size_t count_position_ = 0;
};

} // namespace Vexa_runtimecore::Geocoding
