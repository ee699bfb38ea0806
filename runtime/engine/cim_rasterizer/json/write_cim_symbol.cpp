/*
 * Writes a symbol as CIM JSON in two stages. written_kind first settles which kind the symbol is
 * written as, or that it has no form, and only then is text appended, so a refusal leaves the
 * caller's string untouched. Multi-layer kinds share write_multi_layer_symbol and differ only in
 * the type name, while a text symbol is written from its first layer.
 */
#include "cim_rasterizer/json/write_cim_symbol.h"

#include "cim_rasterizer/json/cim_json_text.h"
#include "cim_rasterizer/json/layer_writing.h"
#include "cim_rasterizer/json/primitive_writing.h"
#include "cim_rasterizer/json/symbol_geometry_fit.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Symbol_layer.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "geometry/base/Geometry_type.h"

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

const Text_layer* first_text_layer(const Symbol& symbol)
{
    if (symbol.get_layer_count() == 0)
        return nullptr;
    const auto layer = symbol.get_layer(0);
    if (!layer || layer->layer_type() != Symbol_layer::text)
        return nullptr;
    return static_cast<const Text_layer*>(layer.get());
}

// The kind the symbol is written as; 0 when it has no JSON form.
int written_kind(const Symbol& symbol)
{
    if (symbol.kind == Symbol::text_symbol)
        return first_text_layer(symbol) != nullptr ? Symbol::text_symbol : 0;
    // An explicit kind is taken as it is, without testing whether the layers fit it.
    if (symbol.kind != Symbol::not_set)
        return symbol.kind >= Symbol::point_symbol && symbol.kind < Symbol::text_symbol ? symbol.kind : 0;
    // This test must come before the geometry tests: a lone text layer without placement fits a
    // point and would otherwise be written as a point symbol.
    if (symbol.get_layer_count() == 1 && first_text_layer(symbol) != nullptr)
        return Symbol::text_symbol;
    namespace Geometry_type = Geometry::Geometry_type;
    // The first fit wins, so the order matters. Without effects, a single stroke layer fits both
    // polyline and polygon and becomes a line symbol; a single fill layer fails the first two
    // tests and becomes a polygon symbol.
    if (symbol_fits_geometry(symbol, Geometry_type::Point))
        return Symbol::point_symbol;
    if (symbol_fits_geometry(symbol, Geometry_type::Polyline))
        return Symbol::line_symbol;
    if (symbol_fits_geometry(symbol, Geometry_type::Polygon))
        return Symbol::polygon_symbol;
    return 0;
}

} // namespace

bool write_cim_symbol(const Symbol& symbol, std::string& text)
{
    const int kind = written_kind(symbol);
    if (kind == 0)
        return false;
    // The wrapper stays open after the "symbol" key; the brace that closes it follows the symbol
    // itself.
    if (symbol.is_reference) {
        open_cim_object("CIMSymbolReference", text);
        append_cim_string_member("name", symbol.name, text);
        append_cim_key("symbol", text);
    }
    switch (kind) {
    case Symbol::point_symbol:
        write_multi_layer_symbol(symbol, "CIMPointSymbol", text);
        break;
    case Symbol::line_symbol:
        write_multi_layer_symbol(symbol, "CIMLineSymbol", text);
        break;
    case Symbol::polygon_symbol:
        write_multi_layer_symbol(symbol, "CIMPolygonSymbol", text);
        break;
    default:
        open_cim_object("CIMTextSymbol", text);
        // For a text symbol written_kind has already found this layer, so the pointer is not null
        // here. Only layer 0 is passed on.
        write_text_layer_members(*first_text_layer(symbol), text);
        text += '}';
        break;
    }
    if (symbol.is_reference)
        text += '}';
    return true;
}

bool write_cim_symbol(const std::shared_ptr<Symbol>& symbol, std::string& text)
{
    return symbol && write_cim_symbol(*symbol, text);
}

void write_polygon_symbol(const Symbol& symbol, std::string& text)
{
    write_multi_layer_symbol(symbol, "CIMPolygonSymbol", text);
}

void write_multi_layer_symbol(const Symbol& symbol, const char* type, std::string& text)
{
    open_cim_object(type, text);
    write_effects(symbol.geometric_effects(), text);
    append_cim_key("symbolLayers", text);
    text += '[';
    bool first = true;
    // Layers are written from the last index to the first, so of layers 0, 1, 2 the array starts
    // with 2. The index is unsigned, hence the decrement inside the test: it stops at 0 without
    // wrapping in the body.
    for (std::size_t i = symbol.get_layer_count(); i-- > 0;) {
        const auto layer = symbol.get_layer(i);
        if (layer)
            write_layer_element(*layer, first, text);
    }
    text += "]}";
}

} // namespace Vexa_runtimecore::Cim_rasterizer
