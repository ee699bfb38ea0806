#pragma once

#include "geometry/base/Envelope_2D.h"
#include "map_renderer/graphics_layers/Envelope_tree.h"
#include "map_renderer/graphics_layers/Topmost_ranks.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Graphic;
class Symbol;

// Where a graphics layer's graphics lie, for hit tests: their geometries'
// envelopes in a packed tree, and the distinct symbols they are tested with,
// each with the scale of the graphics drawn with it (a graphic's scale grows
// its marker as drawn: one symbol at two scales takes two slots).
// Each entry also keeps what a tap on a point reads first (symbol, angle,
// draw order, its rank in topmost order, visibility; a point's anchor is its envelope in the tree), in
// the tree's order: a tap reads the entries near it from one stretch of
// memory instead of visiting every graphic and geometry it passes, half a
// cache line an entry. Built again, whole, at the first query after an edit
// of any of these invalidated it. Used under the layer's graphics mutex.
class Footprint_index
{
public:
    using Symbol_of = std::function<std::shared_ptr<Symbol>(const Graphic&)>;
    using Angle_of = std::function<double(const Graphic&)>;

    void invalidate() { m_valid = false; }
    // Builds the index of the graphics unless it is valid.
    void update(const std::unordered_map<std::int32_t, std::shared_ptr<Graphic>>& graphics, const Symbol_of& symbol_of,
        const Angle_of& angle_of);
    // Every symbol of the indexed graphics, once for each scale it is drawn
    // at.
    const std::vector<std::shared_ptr<Symbol>>& symbols() const { return m_symbols; }
    // The graphics' scale of the symbol in that slot of symbols().
    float symbol_scale(std::size_t slot) const { return m_scales[slot]; }
    // Changes each time the index is built.
    std::uint64_t generation() const { return m_generation; }
    // Whether any indexed graphic's marker is turned (angle_of not 0).
    bool any_angle() const { return m_any_angle; }
    // A graphic found, held by the index while it is valid.
    struct Entry
    {
        const Graphic* graphic;
        std::int32_t id;
        // The graphic's symbol among symbols(); -1 for none.
        std::int32_t symbol;
        std::int32_t draw_order;
        // The turn of the graphic's marker, degrees (angle_of): graphics
        // and renderers turn by single-precision values.
        float angle;
        // The place of the graphic in topmost order among all indexed.
        std::uint32_t rank;
        bool visible;
        // A point's anchor is the corner of its envelope.
        bool point;
    };
    // Appends the graphics whose envelopes meet the window; the entries
    // stay valid until the index is built again.
    void query(const Geometry::Envelope_2D& window, std::vector<const Entry*>& found) const;
    // Calls visit(entry, envelope) for the same entries, gathering nothing.
    template <typename Visit>
    void visit(const Geometry::Envelope_2D& window, Visit&& visit) const
    {
        m_tree.visit(window,
            [&](std::int32_t slot) { visit(m_entries[static_cast<std::size_t>(slot)], m_tree.envelope(slot)); });
    }
    // The ids of the first `kept` of the ranks given, topmost first.
    std::vector<std::int64_t> topmost_ids(const std::uint32_t* ranks, std::size_t count, std::size_t kept) const
    {
        return m_ranks.ids(ranks, count, kept);
    }
    // The envelope the entry was found by.
    const Geometry::Envelope_2D& envelope(const Entry& entry) const
    {
        return m_tree.envelope(static_cast<std::int32_t>(&entry - m_entries.data()));
    }

private:
    void rank_entries_();

    Envelope_tree m_tree;
    // By the tree's slots.
    std::vector<Entry> m_entries;
    std::vector<std::shared_ptr<Graphic>> m_held;
    std::vector<std::shared_ptr<Symbol>> m_symbols;
    std::vector<float> m_scales;
    std::uint64_t m_generation = 0;
    Topmost_ranks m_ranks;
    bool m_any_angle = false;
    bool m_valid = false;
};

} // namespace Vexa_runtimecore::Map_renderer
