#pragma once

#include <QtGlobal>

#include <unordered_map>
#include <utility>
#include <vector>

namespace VexaRuntimeQt {

class Graphic;

// The public objects of a graphics layer by their engine ids. The engine
// hands ids out from one rising counter, so a layer receives them in rising
// runs: entries sorted by id are found by binary search and a batch is
// appended at the end, with no node to allocate or free per entry as a hash
// has. An id below the newest one (an engine graphic wrapped late, as a
// caller walking the ids downwards wraps them all) goes into a hash beside
// it, so no insertion moves the sorted entries. A removed entry leaves a gap
// until gaps outnumber the objects; an emptied store keeps its buffer for
// the next batch.
class Graphic_store
{
public:
    // Null for an id without object.
    Graphic* value(qint64 id) const;
    bool contains(qint64 id) const { return value(id) != nullptr; }
    bool is_empty() const { return m_count == 0 && m_late.empty(); }
    // Replaces the object an id had; `graphic` is not null (null marks a
    // gap).
    void insert(qint64 id, Graphic* graphic);
    // The id's object, forgotten; null when there was none.
    Graphic* take(qint64 id);

    // Every (id, object), in no particular order.
    template <typename Visit>
    void for_each(Visit visit) const
    {
        for (const Entry& entry : m_entries)
            if (entry.second)
                visit(entry.first, entry.second);
        for (const auto& [id, graphic] : m_late)
            visit(id, graphic);
    }

    // Empties the store, then calls `done` with each object it held: what
    // `done` adds goes into the emptied store.
    template <typename Done>
    void take_all(Done done)
    {
        std::vector<Entry> taken;
        taken.swap(m_entries);
        std::unordered_map<qint64, Graphic*> late;
        late.swap(m_late);
        m_count = 0;
        for (const Entry& entry : taken)
            if (entry.second)
                done(entry.second);
        for (const auto& [id, graphic] : late)
            done(graphic);
        // The buffer serves the next batch, unless `done` has added some.
        if (m_entries.empty()) {
            taken.clear();
            m_entries.swap(taken);
        }
    }

private:
    using Entry = std::pair<qint64, Graphic*>;
    std::vector<Entry>::iterator find(qint64 id);
    std::vector<Entry>::const_iterator find(qint64 id) const;
    void drop_gaps();

    std::vector<Entry> m_entries;
    // The entries with an object.
    std::size_t m_count = 0;
    // Objects whose ids came below the newest entry's.
    std::unordered_map<qint64, Graphic*> m_late;
};

} // namespace VexaRuntimeQt
