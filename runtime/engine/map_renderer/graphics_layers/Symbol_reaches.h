#pragma once

#include "geometry/base/Envelope_2D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer {
class Symbol;
} // namespace Vexa_runtimecore::Cim_rasterizer

namespace Vexa_runtimecore::Map_renderer {

class Footprint_index;
class Symbol;

// What the symbols of a footprint index (and a selection symbol) may cover
// round their anchors, in points, kept between taps: each symbol is measured
// once, and again only after its drawing changed (an edit drops its
// rasterizer symbol, a picture arriving stores a new one) or the index was
// built again. A tap in a layer where every graphic has its own symbol then
// costs one comparison, not a measure of each. Used under the layer's
// graphics mutex.
class Symbol_reaches
{
public:
    // The symbol a slot of the index is tested with (scaled as drawn).
    using Tested_symbol = std::function<std::shared_ptr<Symbol>(std::size_t slot)>;

    // The union of the reaches, turned any way where the view turns or
    // anything turns a marker (a graphic's angle, a marker's own).
    const Geometry::Envelope_2D& extent(const Footprint_index& index, const std::shared_ptr<Symbol>& selection,
        bool view_turned, const Tested_symbol& tested);

private:
    struct Measured
    {
        // The rasterizer symbol of the index's symbol when it was measured;
        // held, so that its address is not reused.
        std::shared_ptr<Cim_rasterizer::Symbol> drawing;
        Geometry::Envelope_2D reach;
        bool turns = false;
    };
    static bool current(const Measured& measured, Symbol& source);
    static Measured measure(Symbol& source, Symbol& tested);

    std::vector<Measured> m_slots;
    Measured m_selection;
    std::shared_ptr<Symbol> m_selection_symbol;
    Geometry::Envelope_2D m_extent;
    // The index's generation the slots were measured in; 0 before any (an
    // index counts its builds from 1).
    std::uint64_t m_generation = 0;
    std::uint64_t m_drawing_changes = 0;
    bool m_view_turned = false;
    // Whether m_extent may be kept while nothing above moves.
    bool m_valid = false;
};

} // namespace Vexa_runtimecore::Map_renderer
