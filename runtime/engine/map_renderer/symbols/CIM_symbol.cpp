/*
 * Reads, writes, measures and draws symbols made of parts, each pointing at a shared rasterizer
 * symbol. JSON enters through read_json, which looks ahead for the multi-part type and then makes
 * one part from the whole document or one from each object in the array; write_json chooses its
 * form by kind_. Drawing hands out items that point at the same rasterizer symbols, so code that
 * has to alter layers works on a clone. A part may hold no symbol, which the methods walking the
 * parts check for. New parts reset fill_outline_state_ to 0 until classify_fill_and_outline runs
 * again.
 */
#include "map_renderer/symbols/CIM_symbol.h"

#include "cim_rasterizer/json/write_cim_symbol.h"
#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Overrides.h"
#include "cim_rasterizer/model/Pattern.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_string_writer.h"
#include "map_renderer/symbols/string_hash.h"
#include "map_renderer/symbols/symbol_json.h"

#include <exception>
#include <string_view>

namespace Vexa_runtimecore::Map_renderer {

using namespace std::string_view_literals;

namespace {

using Cim_rasterizer::Symbol_layer;
using Common::JSON_token;

constexpr std::uint32_t plain_white = 0xffffffffu;

// The CIM reader's own refusals become this class's error.
std::shared_ptr<Cim_rasterizer::Symbol> read_cim_document(Common::JSON_parser& parser)
{
    try {
        return Cim_rasterizer::Symbol::from_json(parser);
    } catch (const Common::Exception&) {
        throw;
    } catch (const std::exception&) {
        Symbol_json::throw_invalid("Invalid JSON.");
    }
}

// Looks ahead through the object's own members for a string "type", then puts the parser back so
// that the caller reads the same object from its start. The first string "type" decides; one with
// another kind of value is passed over.
bool is_multi_part(Common::JSON_parser& parser)
{
    parser.save_state();
    bool multi_part = false;
    for (auto token = parser.next_token(); token == JSON_token::field_name; token = parser.next_token()) {
        const bool is_type = parser.current_string() == "type"sv;
        parser.next_token();
        if (is_type && parser.current_token() == JSON_token::value_string) {
            multi_part = parser.current_string() == "vexaMultiPartCIMSymbol"sv;
            break;
        }
        // Steps over nested objects and arrays, so a "type" inside a layer is not taken for the
        // document's own.
        parser.skip_children();
    }
    parser.restore_state();
    return multi_part;
}

bool has_alpha(std::uint32_t colour)
{
    return (colour >> 24) != 0;
}

bool is_solid(const std::shared_ptr<Cim_rasterizer::Pattern>& pattern)
{
    return pattern && pattern->pattern_type() == Cim_rasterizer::Pattern::solid;
}

// The layer as the hit test draws it, or null when it draws as it is.
std::shared_ptr<Symbol_layer> plain_layer(const Symbol_layer& layer)
{
    const bool effected = layer.get_geometric_effect_count() > 0;
    if (layer.layer_type() == Symbol_layer::fill) {
        const auto& fill = static_cast<const Cim_rasterizer::Fill_layer&>(layer);
        if (is_solid(fill.get_pattern()) && !effected)
            return nullptr;
        auto plain = std::make_shared<Cim_rasterizer::Fill_layer>();
        plain->set_pattern(std::make_shared<Cim_rasterizer::Solid_pattern>(plain_white));
        return plain;
    }
    if (layer.layer_type() == Symbol_layer::stroke) {
        const auto& stroke = static_cast<const Cim_rasterizer::Stroke_layer&>(layer).get_stroke();
        // A stroke without a drawn pattern counts as plain already, but a geometric effect forces
        // the replacement even for a solid one.
        if (!stroke || ((!stroke->get_drawn_pattern() || is_solid(stroke->get_drawn_pattern())) && !effected))
            return nullptr;
        // The width is carried over, so the plain stroke covers the same breadth as the one it
        // stands for.
        auto plain = std::make_shared<Cim_rasterizer::Stroke>(stroke->width, plain_white, 0, 1);
        plain->miterLimit = 10;
        plain->alignment = Cim_rasterizer::Stroke::center;
        plain->lineStyle3D = 0;
        plain->patternFollowsStroke = true;
        return std::make_shared<Cim_rasterizer::Stroke_layer>(std::move(plain));
    }
    return nullptr;
}

// The item's symbol with its patterned layers made plain, copied at the
// first replacement so the part's own symbol stays as it is.
void make_plain(Draw_item& item)
{
    std::shared_ptr<Cim_rasterizer::Symbol> copy;
    for (std::size_t i = 0; i < item.symbol->get_layer_count(); ++i) {
        const auto layer = item.symbol->get_layer(i);
        auto plain = layer ? plain_layer(*layer) : nullptr;
        if (!plain)
            continue;
        // From the first replacement on, item.symbol is the copy, so the loop goes on reading from
        // the symbol it edits. Removing and inserting at the same index keeps the layer count and
        // the order.
        if (!copy) {
            copy = item.symbol->clone_shared();
            item.symbol = copy;
        }
        copy->remove_layer(i);
        copy->insert_layer(i, std::move(plain));
    }
}

std::string cim_text(const Cim_rasterizer::Symbol& symbol)
{
    std::string text;
    Cim_rasterizer::write_cim_symbol(symbol, text);
    return text;
}

} // namespace

// The kind is not checked here: write_json refuses an unknown one as soon as there are parts.
CIM_symbol::CIM_symbol(std::int32_t kind)
    : Symbol_2D(Symbol_type::cim, Color())
    , kind_(kind)
{ }

std::shared_ptr<CIM_symbol> create_cim_symbol(std::int32_t kind)
{
    return std::make_shared<CIM_symbol>(kind);
}

// From a symbol of another class only the base fields are taken, and the parts and kind stay. From
// a CIM symbol the parts are copied as pointers, so both share the rasterizer symbols.
void CIM_symbol::assign(const Symbol& other)
{
    Symbol::assign(other);
    if (const auto* cim = dynamic_cast<const CIM_symbol*>(&other)) {
        parts_ = cim->parts_;
        kind_ = cim->kind_;
        fill_outline_state_ = 0;
    }
}

void CIM_symbol::read_json(Common::JSON_parser& parser)
{
    Symbol_json::expect_object_start(parser);
    // The old parts go before anything is parsed, so a read that throws does not keep them.
    parts_.clear();
    fill_outline_state_ = 0;
    // The document's type, not kind_, decides how it is read, and kind_ stays as it was.
    if (is_multi_part(parser)) {
        Symbol_json::read_members(parser, [&](const std::string& key) {
            if (key != "parts"sv || parser.current_token() != JSON_token::start_array)
                return false;
            read_parts(parser);
            return true;
        });
        return;
    }
    // The text is taken whole because the id is hashed from it; a second parser then reads the
    // symbol from that same text. Equal texts therefore give equal ids.
    const std::string text = parser.current_value_text();
    Common::JSON_parser document(text);
    auto symbol = read_cim_document(document);
    if (!symbol)
        Symbol_json::throw_invalid("Invalid JSON.");
    CIM_symbol_part part;
    part.id = std::to_string(string_hash(text));
    part.symbol = std::move(symbol);
    parts_.push_back(std::move(part));
}

// Expects the parser on the start of the array and leaves it on the end. Elements that are not
// objects are skipped with everything inside them.
void CIM_symbol::read_parts(Common::JSON_parser& parser)
{
    for (auto token = parser.next_token(); token != JSON_token::end_array; token = parser.next_token()) {
        if (token != JSON_token::start_object) {
            parser.skip_children();
            continue;
        }
        CIM_symbol_part part;
        Symbol_json::read_members(parser, [&](const std::string& key) {
            if (key == "id"sv) {
                part.id = Symbol_json::read_text(parser);
                return true;
            }
            if (key != "content"sv || parser.current_token() != JSON_token::start_array)
                return false;
            for (auto item = parser.next_token(); item != JSON_token::end_array; item = parser.next_token()) {
                if (item != JSON_token::start_object) {
                    parser.skip_children();
                    continue;
                }
                auto symbol = read_cim_document(parser);
                if (!symbol)
                    continue;
                // A part holds one symbol, so several documents in "content" are folded together:
                // the first is kept and the layers of the later ones go after its own. Documents
                // with 3 layers and 1 layer give one symbol of 4.
                if (!part.symbol) {
                    part.symbol = std::move(symbol);
                    continue;
                }
                for (std::size_t i = 0; i < symbol->get_layer_count(); ++i)
                    part.symbol->add_layer(symbol->get_layer(i));
            }
            return true;
        });
        // Added even when no content gave a symbol, so the part keeps its id and its place with a
        // null symbol.
        parts_.push_back(std::move(part));
    }
}

std::string CIM_symbol::write_json() const
{
    // Tested before the kind, so a symbol without parts gives empty text even when its kind is
    // unknown.
    if (parts_.empty())
        return {};
    if (kind_ != standard && kind_ != multi_part)
        throw Common::Internal_error_exception("Unknown type", Common::facility_map_rendering);
    if (kind_ == standard)
        return parts_.front().symbol ? cim_text(*parts_.front().symbol) : std::string();
    Common::JSON_string_writer writer;
    writer.start_object();
    writer.add_member("type", "vexaMultiPartCIMSymbol");
    writer.add_field_name("parts");
    writer.start_array();
    for (const auto& part : parts_) {
        writer.start_object();
        writer.add_member("id", part.id);
        writer.add_field_name("content");
        writer.start_array();
        if (part.symbol) {
            // Layers are taken out below, which must not reach the shared symbol, hence the clone.
            auto rest = part.symbol->clone_shared();
            // Each text layer is written as a document of its own, ahead of one document with all
            // the other layers. The index moves only past layers that stay: with fill, text,
            // stroke, the text at 1 is removed and the stroke drops to 1, to be looked at next.
            for (std::size_t i = 0; i < rest->get_layer_count();) {
                const auto layer = rest->get_layer(i);
                if (!layer || layer->layer_type() != Symbol_layer::text) {
                    ++i;
                    continue;
                }
                auto single = Cim_rasterizer::Symbol::create();
                single->kind = rest->kind;
                single->add_layer(layer);
                const std::string text = cim_text(*single);
                if (!text.empty())
                    writer.add_raw_json(text);
                rest->remove_layer(i);
            }
            // A part made only of text layers has nothing left by now and gets no further
            // document.
            if (rest->get_layer_count() > 0) {
                const std::string text = cim_text(*rest);
                if (!text.empty())
                    writer.add_raw_json(text);
            }
        }
        writer.end_array();
        writer.end_object();
    }
    writer.end_array();
    writer.end_object();
    return writer.get_json_string();
}

std::shared_ptr<Symbol> CIM_symbol::clone() const
{
    // The copy has its own list of parts but shares their rasterizer symbols and overrides.
    return std::make_shared<CIM_symbol>(*this);
}

Geometry::Envelope_2D CIM_symbol::envelope()
{
    // Starting from a box at the origin keeps the origin inside the result: a part reaching from 5
    // to 10 gives 0 to 10.
    Geometry::Envelope_2D box(0, 0, 0, 0);
    for (const auto& part : parts_) {
        if (part.symbol)
            box.merge(part.symbol->query_extent());
    }
    return box;
}

void CIM_symbol::add_draw_items(Draw_items& items, float angle, int index)
{
    // The list may already hold other symbols' items; only those from this position on are made
    // plain.
    const std::size_t first = items.size();
    for (const auto& part : parts_) {
        if (!part.symbol)
            continue;
        if (angle == 0) {
            items.push_back({ part.symbol, part.overrides });
            continue;
        }
        // The rotation goes into a clone, since the part's overrides serve later draws at other
        // angles. An angle of -90 is stored as 270.
        auto overrides = part.overrides ? part.overrides->clone() : Cim_rasterizer::Overrides::create();
        overrides->set_double("", Cim_rasterizer::Overrides::symbol_rotation, whole_turn_angle(angle));
        items.push_back({ part.symbol, std::move(overrides) });
    }
    if (index == 1) {
        for (std::size_t i = first; i < items.size(); ++i)
            make_plain(items[i]);
    }
}

void CIM_symbol::append_part(const CIM_symbol_part& part)
{
    if (kind_ == standard)
        throw Common::Internal_error_exception(
            "Can't append part to a standard CIM Symbol", Common::facility_map_rendering);
    parts_.push_back(part);
    // The state computed for the earlier parts no longer holds.
    fill_outline_state_ = 0;
}

bool CIM_symbol::classify_fill_and_outline()
{
    bool fill_visible = false;
    bool outline_visible = false;
    for (const auto& part : parts_) {
        if (!part.symbol)
            continue;
        for (std::size_t i = 0; i < part.symbol->get_layer_count(); ++i) {
            const auto layer = part.symbol->get_layer(i);
            if (!layer)
                continue;
            if (layer->layer_type() == Symbol_layer::fill) {
                const auto& pattern = static_cast<const Cim_rasterizer::Fill_layer&>(*layer).get_pattern();
                if (is_solid(pattern))
                    fill_visible = has_alpha(static_cast<const Cim_rasterizer::Solid_pattern&>(*pattern).color);
            } else if (layer->layer_type() == Symbol_layer::stroke) {
                const auto& stroke = static_cast<const Cim_rasterizer::Stroke_layer&>(*layer).get_stroke();
                outline_visible = stroke && has_alpha(stroke->color) && stroke->width > 0;
            }
        }
    }
    // A solid opaque fill with a stroke of width 0 stores 1 and returns false. Both visible and
    // neither visible store 2, and only the return value tells those two apart.
    fill_outline_state_ = fill_visible && !outline_visible ? 1 : 2;
    return fill_visible && outline_visible;
}

} // namespace Vexa_runtimecore::Map_renderer
