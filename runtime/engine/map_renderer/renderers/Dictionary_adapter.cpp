/*
 * Turns a feature's attributes into parts of a multi-part CIM symbol. The attributes are first
 * converted to value kinds the rule engine takes, then the dictionary names the components, and
 * each component's JSON is parsed into a base symbol on first use and found by key later. Label
 * layers sit in the shared base symbols under their rule id, while each feature's label text
 * travels in overrides made for that call.
 */
#include "map_renderer/renderers/Dictionary_adapter.h"

#include "cim_rasterizer/dictionary/Rule_engine.h"
#include "cim_rasterizer/dictionary/Symbol_dictionary.h"
#include "cim_rasterizer/json/read_label_placement_json.h"
#include "cim_rasterizer/model/Group_layer.h"
#include "cim_rasterizer/model/Overrides.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "cim_rasterizer/model/Text_placement.h"
#include "geometry/base/Geometry_type.h"
#include "map_renderer/symbols/CIM_symbol.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>

namespace Vexa_runtimecore::Map_renderer {

namespace {

using Cim_rule_engine::Label_record;

// The rule engines' view of the attributes: every value in its own kind,
// a UUID as its text, and a name without a value for the rest.
Cim_rule_engine::Attributes rule_attributes(const Attribute_map& attributes)
{
    Cim_rule_engine::Attributes out;
    out.reserve(attributes.size());
    for (const auto& [name, value] : attributes) {
        // Stays empty for a kind the switch does not name, yet the attribute is still passed on.
        // std::any gives a value back only as the exact type stored, so each case fixes that type:
        // an int16 of 5 is held as an int64 of 5.
        std::any held;
        switch (value.type()) {
        case Variant::type_text:
        case Variant::type_uuid:
            held = value.to_string();
            break;
        case Variant::type_int16:
        case Variant::type_int32:
        case Variant::type_int64:
            held = value.to_int64();
            break;
        case Variant::type_uint16:
        case Variant::type_uint32:
        case Variant::type_uint64:
            held = value.to_uint64();
            break;
        case Variant::type_bool:
            held = value.to_bool();
            break;
        case Variant::type_float:
            // Without the cast the std::any would hold a double, and a float attribute could not
            // be told from a double one.
            held = static_cast<float>(value.to_double());
            break;
        case Variant::type_double:
        case Variant::type_date:
            held = value.to_double();
            break;
        default:
            break;
        }
        out.emplace_back(name, std::move(held));
    }
    return out;
}

// Gives null both for an empty text and for one the reader rejects with a standard exception, so
// callers need one check.
std::shared_ptr<Cim_rasterizer::Symbol> read_cim(const std::string& json)
{
    if (json.empty())
        return nullptr;
    try {
        return Cim_rasterizer::Symbol::from_json_text(json);
    } catch (const std::exception&) {
        return nullptr; // the row is outside input: no symbol
    }
}

// The whole text must be a number that fits 32 bits: "12" gives 12, while "12a", " 12", an empty
// text and 3000000000 give nothing.
std::optional<std::int32_t> label_id(const std::string& text)
{
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return id;
}

// One text layer takes the record's placement, template and id; several
// layers go into a group under them. Null when the JSON makes no layer.
std::shared_ptr<Cim_rasterizer::Symbol_layer> build_label_layer(const Label_record& record)
{
    const auto symbol = read_cim(record.text_symbol_json);
    const auto placement = Cim_rasterizer::read_label_placement_json(record.placement_json);
    if (!symbol || !placement || symbol->get_layer_count() == 0)
        return nullptr;
    if (symbol->get_layer_count() == 1) {
        // The cast below only borrows the layer; the shared pointer keeps it alive and is what the
        // caller gets.
        auto layer = symbol->get_layer(0);
        auto* text = dynamic_cast<Cim_rasterizer::Text_layer*>(layer.get());
        if (text == nullptr)
            return nullptr; // a single layer that draws no text labels nothing
        text->set_text_placement(placement);
        text->text = record.expression;
        // The rule id is also the key under which construct_cim_symbol_ sets the label text in the
        // overrides, so the two must stay the same.
        text->primitive_name = record.rule_id;
        return layer;
    }
    auto group = std::make_shared<Cim_rasterizer::Group_layer>();
    group->set_text_placement(placement);
    try {
        for (std::size_t i = 0; i < symbol->get_layer_count(); ++i)
            group->add_layer(symbol->get_layer(i));
    } catch (const std::invalid_argument&) {
        return nullptr; // fills and strokes cannot be grouped
    }
    group->set_primitive_name(record.rule_id);
    return group;
}

} // namespace

// The dictionary must not be null and must have a rule engine, since the methods use both
// unchecked.
Dictionary_adapter::Dictionary_adapter(std::shared_ptr<Cim_rule_engine::Symbol_dictionary> dictionary)
    : dictionary_(std::move(dictionary))
{ }

const std::string& Dictionary_adapter::dictionary_type() const
{
    return dictionary_->name();
}

// Returns true even when no part was appended; a caller that needs to know must look at the
// symbol.
bool Dictionary_adapter::construct_cim_symbol_(
    const Attribute_map& attributes, CIM_symbol& cim_symbol, double scale_factor)
{
    const auto values = rule_attributes(attributes);
    const bool point = dictionary_->rule_engine()->geometry_type(values) == Geometry::Geometry_type::Point;
    bool first = true;
    for (const auto& [key, component] : dictionary_->get_symbols(values)) {
        const auto& labels = component->labels;
        std::shared_ptr<Cim_rasterizer::Symbol> base;
        const auto cached = symbol_cache_.find(key);
        if (cached != symbol_cache_.end()) {
            base = cached->second;
        } else {
            base = read_cim(component->symbol_json);
            // A null is stored too, so a key with bad JSON is parsed and reported only the first
            // time.
            symbol_cache_.emplace(key, base);
            if (!base)
                std::fprintf(stderr,
                    "Dictionary_renderer::construct_cim_symbol_ FAILED to create_ SymbolX for id= %s, Inserted NULL\n",
                    key.c_str());
            // Label layers live in the first base symbol made for a feature.
            if (base && first)
                for (const auto& record : labels) {
                    const auto id = label_id(record.rule_id);
                    if (!id)
                        continue;
                    // Layers are kept by numeric rule id, null ones included, so a record that
                    // makes no layer is not built again for the next symbol.
                    auto layer = label_layer_cache_.find(*id);
                    if (layer == label_layer_cache_.end())
                        layer = label_layer_cache_.emplace(*id, build_label_layer(record)).first;
                    if (layer->second)
                        base->add_layer(layer->second);
                }
        }
        if (!base)
            continue;
        // New for each part, because the base symbol is shared between features and must not carry
        // one feature's text.
        auto overrides = std::make_shared<Cim_rasterizer::Overrides>();
        for (const auto& record : labels)
            overrides->set_text(record.rule_id, record.label_text);
        CIM_symbol_part part;
        // Key "A" in a dictionary named "app6b" gives the id "A_app6b".
        part.id = key + "_" + dictionary_type();
        part.symbol = base;
        part.overrides = std::move(overrides);
        // With a scale factor of 2, a point part gets mode 0 and factor 2, and a part of another
        // geometry gets mode 1 and factor 1.
        part.scale_mode = point ? 0 : 1;
        part.scale_factor = point ? static_cast<float>(scale_factor) : 1.0f;
        cim_symbol.append_part(part);
        // Cleared only once a part is appended: when the first component has no symbol, the next
        // one can still take the label layers.
        first = false;
    }
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
