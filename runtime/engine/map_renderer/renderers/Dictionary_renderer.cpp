/*
 * Reads, writes and applies the renderer that draws graphics through a symbol dictionary. Reading
 * "dictionaryType" makes the adapter, which then builds a symbol from a graphic's attributes
 * whenever one is asked for. Copies of a renderer share that adapter, so building runs under a
 * single process-wide lock. Without an adapter there are no symbols and no JSON.
 */
#include "map_renderer/renderers/Dictionary_renderer.h"

#include "cim_rasterizer/dictionary/Symbol_dictionary.h"
#include "common/json/JSON_exception.h"
#include "common/json/JSON_iterator.h"
#include "common/json/JSON_parser.h"
#include "map_renderer/graphic/Graphic_base.h"
#include "map_renderer/renderers/Dictionary_adapter.h"
#include "map_renderer/renderers/renderer_json.h"
#include "map_renderer/symbols/CIM_symbol.h"
#include "map_renderer/symbols/symbol_json.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// One lock for every dictionary renderer: copies share their adapter's
// caches, and a dictionary serves one thread at a time.
std::mutex& dictionary_renderer_mutex()
{
    static std::mutex mutex;
    return mutex;
}

// Compares without regard to case, so "MIL2525C" passes. The lambda takes an unsigned char because
// std::tolower is undefined for negative values.
bool supported_type(std::string type)
{
    std::transform(
        type.begin(), type.end(), type.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return type == "mil2525c" || type == "app6b";
}

// Gives null for a missing or unsupported dictionary but throws for a supported one without a rule
// engine. Each call makes a new adapter with empty caches; only copied renderers share one.
std::shared_ptr<Dictionary_adapter> adapter_for(const std::string& type)
{
    auto dictionary = Cim_rule_engine::Symbol_dictionary::get(type, "");
    if (!dictionary || !supported_type(dictionary->name()))
        return nullptr;
    // The adapter asks the rule engine for every graphic.
    if (!dictionary->rule_engine())
        Symbol_json::throw_invalid("Invalid JSON. dictionaryRenderer failed to create dictionary");
    return std::make_shared<Dictionary_adapter>(std::move(dictionary));
}

std::shared_ptr<Renderer> create_dictionary_renderer()
{
    return std::make_shared<Dictionary_renderer>();
}

} // namespace

Dictionary_renderer::Dictionary_renderer()
    : Renderer(dictionary)
{ }

void Dictionary_renderer::read_json(Common::JSON_parser& parser)
{
    // Members absent from the JSON keep the values the renderer had. The lambda returns false for
    // a key it does not take.
    Symbol_json::read_members(parser, [&](const std::string& key) {
        if (key == "description") {
            description_ = parser.current_string();
        } else if (key == "field") {
            field_ = parser.current_string();
        } else if (key == "symbolScaleFactor") {
            symbol_scale_factor_ = Symbol_json::read_number(parser);
        } else if (key == "labelsVisible") {
            // Any token other than a literal false counts as visible.
            labels_visible_ = parser.current_token() != Common::JSON_token::value_false;
        } else if (key == "minLabelScale") {
            min_label_scale_ = Symbol_json::read_number(parser);
        } else if (key == "maxLabelScale") {
            max_label_scale_ = Symbol_json::read_number(parser);
        } else if (key == "dictionaryType") {
            // An unsupported type replaces an earlier adapter with null, which turns the renderer
            // off.
            adapter_ = adapter_for(parser.current_string());
        } else {
            return false;
        }
        return true;
    });
}

std::string Dictionary_renderer::write_json() const
{
    // An empty string, not an empty object, marks a renderer that cannot be written.
    if (!adapter_)
        return {};
    Renderer_json_text text;
    text.add_string("type", "dictionary");
    text.add_string_when_set("description", description_);
    text.add_string_when_set("dictionaryType", adapter_->dictionary_type());
    text.add_string_when_set("field", field_);
    text.add_number("symbolScaleFactor", symbol_scale_factor_);
    // Written raw because a JSON boolean has no quotes.
    text.add_raw("labelsVisible", labels_visible_ ? "true" : "false");
    text.add_number("minLabelScale", min_label_scale_);
    text.add_number("maxLabelScale", max_label_scale_);
    return text.finish();
}

std::shared_ptr<Renderer> Dictionary_renderer::clone() const
{
    return std::make_shared<Dictionary_renderer>(*this);
}

const std::shared_ptr<Symbol>* Dictionary_renderer::symbol_for_row(
    const Geodatabase::Row_values&, const Field_names&) const
{
    // The caller gets a pointer to a handle, so "no symbol" is the address of an empty handle that
    // lives as long as the program, not a null pointer.
    static const std::shared_ptr<Symbol> none;
    return &none;
}

std::shared_ptr<Symbol> Dictionary_renderer::symbol_for_attributes(const Graphic_base* graphic) const
{
    if (!adapter_ || graphic == nullptr)
        return nullptr;
    if (!field_.empty() && !graphic->has_attribute(field_))
        return nullptr;
    auto symbol = create_cim_symbol(CIM_symbol::multi_part);
    // Held until return, since construct_cim_symbol_ may add to the caches and to base symbols
    // that other renderers' copies use.
    const std::lock_guard lock(dictionary_renderer_mutex());
    adapter_->construct_cim_symbol_(graphic->attribute_map(), *symbol, symbol_scale_factor_);
    return symbol;
}

// The rule engine is given the whole attribute map, so a change to whichever field may alter the
// symbol. True even for an empty set, where the base class says false.
bool Dictionary_renderer::uses_any_field(const std::set<std::string>&) const
{
    return true;
}

bool Dictionary_renderer::uses_field(const std::string& name) const
{
    // The empty check matters: an unset field would otherwise match an empty name, since an empty
    // prefix fits every text.
    return (!field_.empty() && field_matches_prefix(field_, name)) || Renderer::uses_field(name);
}

std::string Dictionary_renderer::dictionary_type() const
{
    return adapter_ ? adapter_->dictionary_type() : std::string();
}

// Until this has run, Renderer::create throws for the dictionary kind, also when it is reached
// from renderer JSON.
void install_dictionary_renderer()
{
    Renderer::install_creator(Renderer::dictionary, create_dictionary_renderer);
}

} // namespace Vexa_runtimecore::Map_renderer
