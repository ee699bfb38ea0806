/*
 * Looks up, adds and removes objects by id across a sorted vector and a hash for late ids. An id
 * is in at most one of the two: insert checks the hash before it appends, and the other methods
 * search the vector first. A null object in the vector marks a gap, and the count must follow each
 * change between gap and object.
 */
#include "layers/Graphic_store.h"

#include <algorithm>

namespace VexaRuntimeQt {

namespace {

bool before(const std::pair<qint64, Graphic*>& entry, qint64 id)
{
    return entry.first < id;
}

} // namespace

std::vector<Graphic_store::Entry>::iterator Graphic_store::find(qint64 id)
{
    const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), id, before);
    return found != m_entries.end() && found->first == id ? found : m_entries.end();
}

std::vector<Graphic_store::Entry>::const_iterator Graphic_store::find(qint64 id) const
{
    const auto found = std::lower_bound(m_entries.cbegin(), m_entries.cend(), id, before);
    return found != m_entries.cend() && found->first == id ? found : m_entries.cend();
}

Graphic* Graphic_store::value(qint64 id) const
{
    // A gap returns its null at once, without a look in the hash.
    const auto found = find(id);
    if (found != m_entries.cend())
        return found->second;
    const auto late = m_late.find(id);
    return late != m_late.end() ? late->second : nullptr;
}

void Graphic_store::insert(qint64 id, Graphic* graphic)
{
    if (m_entries.empty() || m_entries.back().first < id) {
        // A newest id can still be in the hash: insert 5, then 3 (late), take 5, and the vector is
        // empty. Inserting 3 again must replace the hash entry, not append a second one.
        if (m_late.empty() || m_late.find(id) == m_late.end()) {
            m_entries.emplace_back(id, graphic);
            ++m_count;
            return;
        }
    }
    const auto found = find(id);
    if (found != m_entries.end()) {
        // Filling a gap adds an object; replacing one does not.
        if (!found->second)
            ++m_count;
        found->second = graphic;
        return;
    }
    m_late[id] = graphic;
}

Graphic* Graphic_store::take(qint64 id)
{
    const auto found = find(id);
    if (found == m_entries.end()) {
        const auto late = m_late.find(id);
        if (late == m_late.end())
            return nullptr;
        Graphic* graphic = late->second;
        m_late.erase(late);
        return graphic;
    }
    if (!found->second)
        return nullptr;
    Graphic* graphic = std::exchange(found->second, nullptr);
    --m_count;
    drop_gaps();
    return graphic;
}

// Amortised: gaps are dropped only once they outnumber the objects, so a
// removal one by one costs a constant per entry.
void Graphic_store::drop_gaps()
{
    if (m_count == 0) {
        m_entries.clear();
        return;
    }
    // Of 4 entries, 2 taken leaves 2 gaps against 2 objects and nothing moves; a third makes it 3
    // against 1, and the gaps are erased in order.
    if (m_entries.size() - m_count <= m_count)
        return;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& entry) { return !entry.second; }),
        m_entries.end());
}

} // namespace VexaRuntimeQt
