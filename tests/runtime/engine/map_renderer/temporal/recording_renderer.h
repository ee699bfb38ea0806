/*
 * Hands the symbol given to the constructor to every lookup, by row or by graphic, but logs only
 * the lookups by graphic. A test passes in the symbol and the JSON text, runs the drawing code,
 * then reads the log in call order.
 */
#pragma once

#include "map_renderer/graphic/Graphic_base.h"
#include "map_renderer/graphic/Graphic.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/symbols/Symbol.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Temporal_test_support {

// Gives one symbol to every graphic and writes down the id of each graphic
// it was asked for: which graphics had their drawing built, in order.
class Recording_renderer : public Vexa_runtimecore::Map_renderer::Renderer
{
public:
    using Symbol = Vexa_runtimecore::Map_renderer::Symbol;

    Recording_renderer(std::shared_ptr<Symbol> symbol, std::string json)
        : Renderer(Renderer::simple)
        , m_symbol(std::move(symbol))
        , m_json(std::move(json))
    { }
    void read_json(Vexa_runtimecore::Common::JSON_parser&) override { }
    std::string write_json() const override { return m_json; }
    std::shared_ptr<Renderer> clone() const override { return std::make_shared<Recording_renderer>(*this); }
    const std::shared_ptr<Symbol>* symbol_for_row(
        const Vexa_runtimecore::Geodatabase::Row_values&, const Field_names&) const override
    {
        // This points into the renderer itself, so it is valid only while the renderer lives.
        return &m_symbol;
    }
    std::shared_ptr<Symbol> symbol_for_attributes(const Vexa_runtimecore::Map_renderer::Graphic_base* graphic) const override
    {
        const auto* full = dynamic_cast<const Vexa_runtimecore::Map_renderer::Graphic*>(graphic);
        // A null graphic, or one that is not a full Graphic, fails the cast and is logged as -1,
        // so each call still adds one entry.
        asked.push_back(full != nullptr ? full->id() : -1);
        return m_symbol;
    }
    Vexa_runtimecore::Geometry::Envelope_2D symbols_extent() const override { return { 0, 0, 0, 0 }; }
    void collect_symbols(std::vector<std::shared_ptr<Symbol>>&) const override { }
    void collect_symbols_2(std::vector<std::shared_ptr<Symbol>>&) const override { }

    const std::shared_ptr<Symbol>& symbol() const { return m_symbol; }

    // Mutable because the lookup that appends to it is const. A clone copies the entries so far,
    // then logs on its own.
    mutable std::vector<std::int32_t> asked;

private:
    std::shared_ptr<Symbol> m_symbol;
    std::string m_json;
};

} // namespace Temporal_test_support
