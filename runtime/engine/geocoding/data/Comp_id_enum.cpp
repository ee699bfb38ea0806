/*
 * Decodes a coded id list lazily: next() loads a single id, pair or run as a start and a count,
 * then hands out one id per call. Counting walks the same list with its own cursor, so it doesn't
 * disturb reading; reset() rewinds both.
 */
#include "geocoding/data/Comp_id_enum.h"

#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

Comp_id_enum::Comp_id_enum(std::vector<std::uint32_t> coded)
    : coded_(std::move(coded))
{ }

void Comp_id_enum::reset()
{
    read_position_ = 0;
    pending_count_ = 0;
    count_position_ = 0;
}

std::pair<std::uint32_t, std::uint32_t> Comp_id_enum::run_at(std::size_t position) const
{
    // The position must not exceed the list's size, or the unsigned difference wraps.
    if (coded_.size() - position < 3)
        throw std::out_of_range("Id list ends inside a run");
    const std::uint32_t first = coded_[position + 1];
    const std::uint32_t length = coded_[position + 2];
    // Added in 64 bits so the sum can't wrap: first 0xFFFFFFFF passes with length 1 and throws
    // with length 2.
    if (length != 0 && std::uint64_t(first) + length - 1 > UINT32_MAX)
        throw std::out_of_range("Id list run passes the last id");
    return { first, length };
}

bool Comp_id_enum::next(Search_result_item& item)
{
    // A loop, because a run of length 0 yields nothing and the following value must be tried.
    while (pending_count_ == 0) {
        if (read_position_ >= coded_.size())
            return false;
        const std::uint32_t value = coded_[read_position_];
        // Tested before the pair bit, which the marker also has set. 0x80000005 gives 5 and 6.
        if (value == run_marker) {
            const auto [first, length] = run_at(read_position_);
            pending_next_ = first;
            pending_count_ = length;
            read_position_ += 3;
        } else if (value & pair_bit) {
            pending_next_ = value & ~pair_bit;
            pending_count_ = 2;
            ++read_position_;
        } else {
            pending_next_ = value;
            pending_count_ = 1;
            ++read_position_;
        }
    }
    item = { pending_next_++, false, 0.0 };
    --pending_count_;
    return true;
}

std::uint64_t Comp_id_enum::count_ids() const
{
    std::uint64_t count = 0;
    while (count_position_ < coded_.size()) {
        const std::uint32_t value = coded_[count_position_];
        if (value == run_marker) {
            count += run_at(count_position_).second;
            count_position_ += 3;
        } else {
            count += value & pair_bit ? 2 : 1;
            ++count_position_;
        }
    }
    return count;
}

void Comp_id_enum::clone(std::shared_ptr<Search_browser>& out) const
{
    // The copy starts with fresh cursors, wherever this one stands.
    out = std::make_shared<Comp_id_enum>(coded_);
}

} // namespace Vexa_runtimecore::Geocoding
