#pragma once

#include "map_renderer/symbols/Symbol_2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer {
class Overrides;
class Symbol;
} // namespace Vexa_runtimecore::Cim_rasterizer

namespace Vexa_runtimecore::Map_renderer {

// One rasterizer symbol of a CIM symbol with the overrides it is drawn with.
struct CIM_symbol_part
{
    std::string id;
    std::shared_ptr<Cim_rasterizer::Symbol> symbol;
    std::shared_ptr<Cim_rasterizer::Overrides> overrides;
    // 0 for the point parts the dictionary renderer builds, 1 otherwise.
    std::int32_t scale_mode = 1;
    float scale_factor = 1.0f;
};

// A symbol drawn entirely by rasterizer symbols: a standard one (kind 0),
// read from one CIM JSON document, or a multi-part one (kind 1) that travels
// as "vexaMultiPartCIMSymbol". Parts share their rasterizer symbols with
// clones and caches; nothing here changes a shared rasterizer symbol.
class CIM_symbol : public Symbol_2D
{
public:
    enum Kind : std::int32_t { standard = 0, multi_part = 1 };

    explicit CIM_symbol(std::int32_t kind = standard);
    CIM_symbol(const CIM_symbol& other) = default;

    void assign(const Symbol& other) override;
    // A standard symbol's id is the hash of its document's text. Throws
    // Invalid_argument_exception "Invalid JSON." when the document makes no
    // symbol or the CIM reader refuses it.
    void read_json(Common::JSON_parser& parser) override;
    // Empty without parts. Throws Internal_error_exception "Unknown type"
    // for a kind other than 0 and 1.
    std::string write_json() const override;
    std::shared_ptr<Symbol> clone() const override;
    // The union of the parts' extents, from (0, 0, 0, 0).
    Geometry::Envelope_2D envelope() override;
    // The parts already hold their rasterizer symbols.
    void to_cim_symbol(int) override { }
    // One item per part. Index 1 swaps every patterned or effected fill and
    // stroke for a plain opaque white one, in a private copy of the symbol.
    void add_draw_items(Draw_items& items, float angle, int index) override;

    std::int32_t kind() const { return kind_; }
    const std::vector<CIM_symbol_part>& parts() const { return parts_; }
    // Throws Internal_error_exception "Can't append part to a standard CIM
    // Symbol" for kind 0.
    void append_part(const CIM_symbol_part& part);
    // Computes the fill and outline state: 1 for a visible fill without a
    // visible outline, 2 otherwise. True when both are visible.
    bool classify_fill_and_outline();
    std::uint8_t fill_outline_state() const { return fill_outline_state_; }

private:
    void read_parts(Common::JSON_parser& parser);

    std::vector<CIM_symbol_part> parts_;
    std::int32_t kind_;
    std::uint8_t fill_outline_state_ = 0;
};

std::shared_ptr<CIM_symbol> create_cim_symbol(std::int32_t kind);

} // namespace Vexa_runtimecore::Map_renderer
