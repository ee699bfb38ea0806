#pragma once

#include "geometry/base/Envelope_2D.h"
#include "map_renderer/graphics_layers/Envelope_tree.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Graphic;
class Symbol;

// Where a graphics layer's graphics lie, for hit tests: their geometries'
// envelopes in a packed tree, and the distinct symbols they are tested with.
// Built again, whole, at the first query after an edit invalidated it. Used
// under the layer's graphics mutex.
class Footprint_index
{
public:
    using Symbol_of = std::function<std::shared_ptr<Symbol>(const Graphic&)>;

    void invalidate() { m_valid = false; }
    // Builds the index of the graphics unless it is valid.
    void update(const std::unordered_map<std::int32_t, std::shared_ptr<Graphic>>& graphics, const Symbol_of& symbol_of);
    // Every symbol of the indexed graphics, each once.
    const std::vector<std::shared_ptr<Symbol>>& symbols() const { return m_symbols; }
    // A graphic found, held by the index while it is valid.
    struct Entry
    {
        std::int32_t id;
        const Graphic* graphic;
        bool operator<(const Entry& other) const { return id < other.id; }
        bool operator==(const Entry& other) const { return id == other.id; }
    };
    // Appends the graphics whose envelopes meet the window.
    void query(const Geometry::Envelope_2D& window, std::vector<Entry>& found) const;

private:
    Envelope_tree m_tree;
    // Tree values index this. The graphics are kept with their ids: a hit
    // test reaches them without a look-up in the layer's map.
    std::vector<Entry> m_entries;
    std::vector<std::shared_ptr<Graphic>> m_held;
    mutable std::vector<std::int32_t> m_found;
    std::vector<std::shared_ptr<Symbol>> m_symbols;
    bool m_valid = false;
};

} // namespace Vexa_runtimecore::Map_renderer
