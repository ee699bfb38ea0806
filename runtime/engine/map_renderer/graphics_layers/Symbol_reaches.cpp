#include "map_renderer/graphics_layers/Symbol_reaches.h"

#include "map_renderer/graphics_layers/Footprint_index.h"
#include "map_renderer/graphics_layers/Pick_helper.h"
#include "map_renderer/symbols/Marker_symbol.h"
#include "map_renderer/symbols/Symbol.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// What the reach round an anchor covers turned by any angle: renderers and
// symbols turn markers, and their offsets with them.
Geometry::Envelope_2D reach_turned_any_way(const Geometry::Envelope_2D& reach)
{
    if (reach.is_empty())
        return reach;
    const double r = std::hypot(
        std::max(std::abs(reach.xmin), std::abs(reach.xmax)), std::max(std::abs(reach.ymin), std::abs(reach.ymax)));
    return Geometry::Envelope_2D(-r, -r, r, r);
}

} // namespace

bool Symbol_reaches::current(const Measured& measured, Symbol& source)
{
    // A symbol that keeps no rasterizer symbol (a picture still awaited) is
    // measured at every tap: nothing would tell of its change.
    return measured.drawing && source.has_rasterizer_symbol(0) && source.rasterizer_symbol(0) == measured.drawing;
}

Symbol_reaches::Measured Symbol_reaches::measure(Symbol& source, Symbol& tested)
{
    Measured measured;
    // Read before measuring: an edit meanwhile leaves it stale, and the next
    // tap measures again.
    measured.drawing = source.rasterizer_symbol(0);
    if (!source.has_rasterizer_symbol(0))
        measured.drawing.reset();
    measured.reach = Pick_helper::symbol_reach(tested);
    const auto* marker = dynamic_cast<const Marker_symbol*>(&tested);
    measured.turns = marker != nullptr && marker->angle() != 0;
    return measured;
}

const Geometry::Envelope_2D& Symbol_reaches::extent(const Footprint_index& index,
    const std::shared_ptr<Symbol>& selection, bool view_turned, const Tested_symbol& tested)
{
    // Read first: a change while the symbols are checked moves it again.
    const std::uint64_t changes = Symbol::drawing_changes();
    if (m_valid && m_generation == index.generation() && m_drawing_changes == changes
        && m_selection_symbol == selection && m_view_turned == view_turned)
        return m_extent;
    const auto& symbols = index.symbols();
    if (m_generation != index.generation())
        m_slots.assign(symbols.size(), Measured {});
    bool all_kept = true;
    bool turned = view_turned || index.any_angle();
    const auto check = [&all_kept, &turned](Measured& measured, Symbol& source, const auto& tested_symbol) {
        if (!current(measured, source))
            measured = measure(source, *tested_symbol());
        all_kept = all_kept && measured.drawing != nullptr;
        turned = turned || measured.turns;
    };
    for (std::size_t slot = 0; slot < symbols.size(); ++slot)
        check(m_slots[slot], *symbols[slot], [&] { return tested(slot); });
    if (selection != m_selection_symbol)
        m_selection = Measured {};
    if (selection)
        check(m_selection, *selection, [&selection] { return selection; });
    m_extent = Geometry::Envelope_2D(0, 0, 0, 0);
    const auto add = [this, turned](const Measured& measured) {
        const Geometry::Envelope_2D envelope = turned ? reach_turned_any_way(measured.reach) : measured.reach;
        if (!envelope.is_empty())
            m_extent.merge(envelope);
    };
    for (const auto& measured : m_slots)
        add(measured);
    if (selection)
        add(m_selection);
    m_selection_symbol = selection;
    m_generation = index.generation();
    m_drawing_changes = changes;
    m_view_turned = view_turned;
    m_valid = all_kept;
    return m_extent;
}

} // namespace Vexa_runtimecore::Map_renderer
