#pragma once

#include "geometry/base/Envelope_2D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Quad_tree_impl;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

class Graphic;
class Symbol;

// Where a graphics layer's graphics lie, for hit tests: their geometries'
// envelopes in a quad tree, and the distinct symbols they are tested with.
// Built again, whole, at the first query after an edit invalidated it. Used
// under the layer's graphics mutex.
class Footprint_index
{
public:
    using Symbol_of = std::function<std::shared_ptr<Symbol>(const Graphic&)>;

    Footprint_index();
    ~Footprint_index();
    Footprint_index(const Footprint_index&) = delete;
    Footprint_index& operator=(const Footprint_index&) = delete;

    void invalidate() { m_valid = false; }
    // Builds the index of the graphics unless it is valid.
    void update(const std::unordered_map<std::int32_t, std::shared_ptr<Graphic>>& graphics, const Symbol_of& symbol_of);
    // Every symbol of the indexed graphics, each once.
    const std::vector<std::shared_ptr<Symbol>>& symbols() const { return m_symbols; }
    // Appends the ids of the graphics whose envelopes meet the window.
    void query(const Geometry::Envelope_2D& window, std::vector<std::int32_t>& ids) const;

private:
    std::unique_ptr<Geometry::Quad_tree_impl> m_tree;
    // Tree values index this.
    std::vector<std::int32_t> m_ids;
    std::vector<std::int32_t> m_unplaced;
    std::vector<std::shared_ptr<Symbol>> m_symbols;
    bool m_valid = false;
};

} // namespace Vexa_runtimecore::Map_renderer
