#pragma once

#include "geometry/base/Envelope_2D.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

class Symbol;

// The compact JSON text of one renderer object, members in the order they
// are added. Numbers are written as "%.17g" writes them in the C locale.
class Renderer_json_text
{
public:
    void add_string(const char* key, const std::string& value);
    // Nothing for an empty value.
    void add_string_when_set(const char* key, const std::string& value);
    // A JSON value inserted as written; nothing for an empty text.
    void add_raw(const char* key, const std::string& json);
    // Nothing for NaN or an infinity, which JSON cannot hold.
    void add_number(const char* key, double value);
    std::string finish();

private:
    void add_key(const char* key);

    std::string text_ = "{";
};

// The symbol's JSON text; empty without a symbol.
std::string symbol_json_of(const std::shared_ptr<Symbol>& symbol);
// Widens the extent by the symbol's envelope, unless it has none.
void merge_symbol_extent(Geometry::Envelope_2D& extent, const std::shared_ptr<Symbol>& symbol);
// All zero for an empty extent.
Geometry::Envelope_2D extent_or_zero(const Geometry::Envelope_2D& extent);
// A clone of the symbol; empty for none.
std::shared_ptr<Symbol> clone_of(const std::shared_ptr<Symbol>& symbol);

} // namespace Vexa_runtimecore::Map_renderer
