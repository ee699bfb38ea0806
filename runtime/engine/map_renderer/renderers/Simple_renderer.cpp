/*
 * Answers every lookup with the one handle in symbol_, whatever the graphic or row holds. The
 * constructor makes a marker for it, and both read_json and set_symbol refuse an empty
 * replacement, so the lookups need no null check. JSON written by write_json carries the "type"
 * and the members that read_json takes back.
 */
#include "map_renderer/renderers/Simple_renderer.h"

#include "map_renderer/renderers/renderer_json.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/symbol_factory.h"
#include "map_renderer/symbols/symbol_json.h"

namespace Vexa_runtimecore::Map_renderer {

Simple_renderer::Simple_renderer()
    : Renderer(simple)
    , symbol_(create_symbol(Symbol_type::simple_marker))
{ }

Simple_renderer::Simple_renderer(const Simple_renderer& other)
    : Renderer(other)
    , description_(other.description_)
    , label_(other.label_)
    , symbol_(clone_of(other.symbol_))
{ }

void Simple_renderer::read_json(Common::JSON_parser& parser)
{
    Symbol_json::read_members(parser, [&](const std::string& key) {
        if (key == "symbol") {
            // The symbol is read into a local first and moved in only when there is one, so
            // symbol_ is still the old one when the error is raised. A label or description met
            // earlier in the object has been replaced by then.
            auto symbol = read_symbol(parser);
            if (!symbol)
                Symbol_json::throw_invalid("Invalid JSON. simpleRenderer failed to create symbol");
            symbol_ = std::move(symbol);
        } else if (key == "label") {
            label_ = parser.current_string();
        } else if (key == "description") {
            description_ = parser.current_string();
        } else {
            return read_rotation_member(key, parser);
        }
        return true;
    });
}

std::string Simple_renderer::write_json() const
{
    Renderer_json_text text;
    text.add_string("type", "simple");
    text.add_raw("symbol", symbol_json_of(symbol_));
    text.add_string_when_set("label", label_);
    text.add_string_when_set("description", description_);
    write_rotation_members(text);
    return text.finish();
}

std::shared_ptr<Renderer> Simple_renderer::clone() const
{
    return std::make_shared<Simple_renderer>(*this);
}

const std::shared_ptr<Symbol>* Simple_renderer::symbol_for_row(const Geodatabase::Row_values&, const Field_names&) const
{
    // This is the member's own address: it is good only while the renderer lives, and shows the
    // new symbol after a set_symbol.
    return &symbol_;
}

std::shared_ptr<Symbol> Simple_renderer::symbol_for_attributes(const Graphic_base*) const
{
    return symbol_;
}

Geometry::Envelope_2D Simple_renderer::symbols_extent() const
{
    Geometry::Envelope_2D extent;
    merge_symbol_extent(extent, symbol_);
    return extent_or_zero(extent);
}

void Simple_renderer::collect_symbols(std::vector<std::shared_ptr<Symbol>>& symbols) const
{
    symbols.push_back(symbol_);
}

void Simple_renderer::collect_symbols_2(std::vector<std::shared_ptr<Symbol>>& symbols) const
{
    collect_symbols(symbols);
}

void Simple_renderer::set_symbol(std::shared_ptr<Symbol> symbol)
{
    // Leaving here also keeps the revision as it was, so an ignored call does not count as an
    // edit.
    if (!symbol)
        return;
    symbol_ = std::move(symbol);
    mark_edited();
}

} // namespace Vexa_runtimecore::Map_renderer
