#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// Per junction, which places of its adjacency list a search direction has
// settled: priced from an earlier label on the junction, or closed to every
// arriving edge. With static costs and no turns at the junction, a later
// label (of no smaller key) offers a priced edge nothing its label does not
// already have, so its expansion skips it, and a junction whose places are
// all settled is not queried again. Bit i stands for place i (places past
// 30 are never marked); the top bit says all are settled. Kept on pages of
// marks_per_page junctions taken on first use.
class Junction_marks
{
public:
    static constexpr std::size_t marks_per_page = 1024;

    Junction_marks() = default;
    Junction_marks(const Junction_marks&) = delete;
    Junction_marks& operator=(const Junction_marks&) = delete;

    // Forgets every mark, freeing the pages.
    void clear();
    // The marks of a junction eid, 0 at first.
    std::uint32_t& of(std::int64_t junction)
    {
        const auto at = static_cast<std::size_t>(junction);
        const std::size_t page = at / marks_per_page;
        if (page >= pages_.size() || !pages_[page])
            take_page(page);
        return pages_[page]->marks[at % marks_per_page];
    }
    // Marks a place of a junction's list; true when it was marked already.
    static bool already_priced(std::uint32_t& marks, std::int32_t place) noexcept
    {
        if (place < 0 || place >= places)
            return false;
        const std::uint32_t bit = std::uint32_t { 1 } << place;
        const bool marked = (marks & bit) != 0;
        marks |= bit;
        return marked;
    }
    // The places closed to every arriving edge (bit i for place i) join the
    // marks; with all places of the list's count settled, the junction is.
    static void settle(std::uint32_t& marks, std::uint32_t closed, std::int32_t count) noexcept
    {
        marks |= closed & ~settled;
        if (count >= 0 && count <= places) {
            const std::uint32_t all = (std::uint32_t { 1 } << count) - 1;
            if ((marks & all) == all)
                marks |= settled;
        }
    }
    static bool all_settled(std::uint32_t marks) noexcept { return (marks & settled) != 0; }
    std::size_t bytes() const noexcept
    {
        return pages_.capacity() * sizeof(pages_[0]) + used_pages_.capacity() * sizeof(std::size_t)
            + used_pages_.size() * sizeof(Page);
    }

private:
    static constexpr std::int32_t places = 31;
    static constexpr std::uint32_t settled = std::uint32_t { 1 } << places;

    struct Page
    {
        std::uint32_t marks[marks_per_page] = {};
    };
    void take_page(std::size_t page);

    std::vector<std::unique_ptr<Page>> pages_;
    std::vector<std::size_t> used_pages_;
};

} // namespace Vexa_runtimecore::Network_analyst
