/*
 * Builds a renderer's JSON text piece by piece and offers small helpers that accept a missing
 * symbol or an empty extent. The text starts as an open brace, each add call appends one member,
 * and finish closes it.
 */
#include "map_renderer/renderers/renderer_json.h"

#include "common/json/JSON_quoting.h"
#include "common/text/number_text.h"
#include "map_renderer/symbols/Symbol.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

void Renderer_json_text::add_key(const char* key)
{
    // Text longer than the opening brace already holds a member, so a comma is due: a number a and
    // a string b give {"a":1,"b":"x"}.
    if (text_.size() > 1)
        text_ += ',';
    Common::append_json_quoted_string(key, text_);
    text_ += ':';
}

void Renderer_json_text::add_string(const char* key, const std::string& value)
{
    add_key(key);
    Common::append_json_quoted_string(value, text_);
}

void Renderer_json_text::add_string_when_set(const char* key, const std::string& value)
{
    if (!value.empty())
        add_string(key, value);
}

// The text is not checked, so it must be one complete JSON value. Skipping empty text lets the
// result of symbol_json_of go straight in: no symbol, no member.
void Renderer_json_text::add_raw(const char* key, const std::string& json)
{
    if (json.empty())
        return;
    add_key(key);
    text_ += json;
}

void Renderer_json_text::add_number(const char* key, double value)
{
    if (!std::isfinite(value))
        return;
    add_key(key);
    // 17 significant digits bring the same double back when read: 0.1 is written as
    // 0.10000000000000001.
    Common::double_to_string(17, text_, value);
}

std::string Renderer_json_text::finish()
{
    text_ += '}';
    // Moves the text out, so finish is the last call on the object.
    return std::move(text_);
}

std::string symbol_json_of(const std::shared_ptr<Symbol>& symbol)
{
    return symbol ? symbol->write_json() : std::string();
}

void merge_symbol_extent(Geometry::Envelope_2D& extent, const std::shared_ptr<Symbol>& symbol)
{
    if (!symbol)
        return;
    const Geometry::Envelope_2D envelope = symbol->envelope();
    if (!envelope.is_empty())
        extent.merge(envelope);
}

Geometry::Envelope_2D extent_or_zero(const Geometry::Envelope_2D& extent)
{
    return extent.is_empty() ? Geometry::Envelope_2D(0, 0, 0, 0) : extent;
}

std::shared_ptr<Symbol> clone_of(const std::shared_ptr<Symbol>& symbol)
{
    return symbol ? symbol->clone() : nullptr;
}

} // namespace Vexa_runtimecore::Map_renderer
