/*
 * Collects index boxes in call order and later reduces them to one entry for each rowid. add only
 * appends, so repeated rowids pile up until take_last_by_rowid sorts them, keeps the latest and
 * leaves the collection empty for further calls.
 */
#include "geodatabase/sql/Deferred_index_entries.h"

#include "geodatabase/sql/Index_envelope.h"
#include "geodatabase/sql/text16.h"

#include <algorithm>
#include <new>

namespace Vexa_runtimecore::Geodatabase {

bool Deferred_index_entries::holds(std::u16string_view index) const
{
    return equal_without_case(index, index_);
}

bool Deferred_index_entries::add(std::int64_t rowid, const Index_envelope& envelope) noexcept
{
    try {
        // An empty envelope is recorded too, so that it overrides an earlier box of the same
        // rowid.
        if (envelope.is_empty())
            entries_.push_back({ { rowid, 0, 0, 0, 0 }, false });
        else
            entries_.push_back({ { rowid, envelope.min_x, envelope.max_x, envelope.min_y, envelope.max_y }, true });
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::vector<Deferred_index_entries::Entry> Deferred_index_entries::take_last_by_rowid()
{
    std::vector<Entry> entries;
    entries.swap(entries_);
    // A stable sort keeps the calls of one rowid in their order: the last
    // is what the index would hold.
    std::stable_sort(
        entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.box.id < b.box.id; });
    auto kept = entries.begin();
    // Only the last entry of a run of equal ids is kept: calls for 7, 3, 7 sort to 3, 7, 7 and
    // leave 3 and the second 7. kept never runs ahead of entry, so compacting in place overwrites
    // nothing unread.
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (std::next(entry) != entries.end() && std::next(entry)->box.id == entry->box.id)
            continue;
        *kept++ = *entry;
    }
    entries.erase(kept, entries.end());
    return entries;
}

} // namespace Vexa_runtimecore::Geodatabase
