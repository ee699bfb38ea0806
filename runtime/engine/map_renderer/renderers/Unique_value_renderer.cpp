/*
 * Finds the symbol for a set of attribute values by two routes. Without a floating value, the
 * values' texts are joined into a key and looked up in a hash; with one, the infos are compared
 * part by part within a tolerance, helped by an index of the parts' numbers. value_infos_ owns the
 * infos, while symbols_by_key_ and part_numbers_ only point into it, so an info must be indexed
 * after it is stored and leave the indexes before it is erased. Lookups answer the address of a
 * handle inside the renderer, the default symbol's when nothing matches.
 */
#include "map_renderer/renderers/Unique_value_renderer.h"

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_parser.h"
#include "common/text/c_locale.h"
#include "common/text/number_text.h"
#include "labeling/values/Variant.h"
#include "map_renderer/graphic/Graphic_base.h"
#include "map_renderer/renderers/renderer_json.h"
#include "map_renderer/renderers/row_numbers.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/symbol_factory.h"
#include "map_renderer/symbols/symbol_json.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace Vexa_runtimecore::Map_renderer {

using Common::JSON_parser;
using Common::JSON_token;
using Geodatabase::Value_type;

namespace {

// Stands for a null value in keys and comparisons, so an info whose value is this very text gives
// the symbol for nulls.
const char* const null_text = "<Null>";
// A floating value's text has six decimals: no pair is compared with a
// larger tolerance.
constexpr double widest_tolerance = 1e-6;

bool is_floating(const Variant& value)
{
    return value.type() == Variant::type_double || value.type() == Variant::type_float;
}

// 10^-d as the nearest double, from a table for the usual counts.
double ten_to_the_minus(std::size_t d)
{
    // The table covers 0 to 22 decimals; from 23 on, pow computes the power.
    static constexpr double powers[] = { 1, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10, 1e-11, 1e-12,
        1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22 };
    return d < std::size(powers) ? powers[d] : std::pow(10.0, -static_cast<double>(d));
}

std::size_t decimals_of(const std::string& text)
{
    // "1.50" has its point at index 1 and 4 characters, which gives 4 - 1 - 1 = 2; "12" has no
    // point and gives 0.
    const std::size_t point = text.find('.');
    return point == std::string::npos ? 0 : text.size() - point - 1;
}

double part_number(const std::string& part)
{
    // The C locale keeps '.' as the decimal point whatever locale the process runs in; with a
    // decimal comma, "0.5" would be read as 0.
    return strtod_l(part.c_str(), nullptr, Common::c_locale());
}

// A floating value matches a part within the precision the two texts show.
bool part_matches(const std::string& part, const Variant& value)
{
    // Integers, dates and strings must equal the part's text exactly; only floating values get a
    // tolerance.
    if (!is_floating(value)) {
        if (const auto* text = value.get_if<std::string>())
            return *text == part;
        return value.to_string() == part;
    }
    const double v = value.to_double();
    // A finite value's text is fixed notation with six decimals, without an
    // exponent: only the part's own text can widen the decimals.
    std::size_t decimals = 6;
    bool exponent = false;
    if (!std::isfinite(v)) {
        const std::string text = value.to_string();
        decimals = decimals_of(text);
        exponent = text.find_first_of("e_") != std::string::npos;
    }
    exponent = exponent || part.find_first_of("e_") != std::string::npos;
    // Part "0.5" shows one decimal, so the value's six decide and the tolerance is 1e-6; part
    // "0.12345678" shows eight and narrows it to 1e-8. A part such as "1e3" has no decimals to
    // count, so it gets the fixed 2^-52, which at 1000 lets only the exact value through.
    const double tolerance = exponent ? std::ldexp(1.0, -52) : ten_to_the_minus(std::max(decimals_of(part), decimals));
    // For a NaN or infinite v the difference is itself NaN or infinite, so the comparison fails
    // and no part matches.
    return std::fabs(part_number(part) - v) < tolerance;
}

// An info with more parts than there are values never matches, as its key
// never could.
bool parts_match(const Unique_value_info& info, const std::vector<const Variant*>& values)
{
    if (info.values.size() > values.size())
        return false;
    // Only the parts the info has are compared: with one part and two values, the second value
    // plays no role.
    for (std::size_t i = 0; i < info.values.size(); ++i) {
        if (!part_matches(info.values[i], *values[i]))
            return false;
    }
    return true;
}

const Variant& null_value()
{
    // One lasting object for all nulls, so symbol_for_attributes can put its address in a list of
    // pointers without building a Variant for each null.
    static const Variant value(null_text);
    return value;
}

Variant row_variant(const Geodatabase::Row_value* value)
{
    // Tested before the type, so a null in a column of a type the switch does not take gives the
    // null text instead of raising.
    if (value == nullptr || value->is_null())
        return Variant(null_text);
    switch (value->type()) {
    case Value_type::int16:
        return Variant(value->get_int16());
    case Value_type::int32:
        return Variant(value->get_int32());
    case Value_type::int64:
        return Variant(value->get_int64());
    case Value_type::float32:
        return Variant(value->get_float());
    case Value_type::float64:
        return Variant(value->get_double());
    case Value_type::date:
        return Variant(Variant::Date_wrapper { static_cast<double>(value->get_date().milliseconds()) });
    case Value_type::string:
        return Variant(value->get_string());
    default:
        throw Common::Not_implemented_exception("Geodatabase::Value_type default", Common::facility_map_rendering);
    }
}

std::vector<std::string> split(const std::string& text, const std::string& delimiter)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part.
    // The delimiter must not be empty, since start would then never move on and the loop never
    // end; read_json ignores an empty one for that reason too.
    for (std::size_t found = text.find(delimiter); found != std::string::npos; found = text.find(delimiter, start)) {
        parts.push_back(text.substr(start, found - start));
        start = found + delimiter.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

Unique_value_renderer::Unique_value_renderer()
    : Renderer(unique_value)
{ }

Unique_value_renderer::Unique_value_renderer(const Unique_value_renderer& other)
    : Renderer(other)
    , default_symbol_(clone_of(other.default_symbol_))
    , default_label_(other.default_label_)
    , field_delimiter_(other.field_delimiter_)
    , fields_(other.fields_)
    , value_infos_(other.value_infos_)
{
    // The indexes are not copied with the map, because the other renderer's point into its own
    // entries. They are built anew here on this map's entries.
    for (auto& entry : value_infos_) {
        entry.second.symbol = clone_of(entry.second.symbol);
        index_info(entry);
    }
}

void Unique_value_renderer::read_json(JSON_parser& parser)
{
    // Fields and infos are replaced as a whole, while the delimiter, the default symbol and label
    // and the rotation keep their values when the JSON does not name them.
    fields_.clear();
    clear_value_infos();
    bool infos_saved = false;
    Symbol_json::read_members(parser, [&](const std::string& key) {
        if (key == "field1" || key == "field2" || key == "field3") {
            // An empty name takes no position: "A", "" and "B" give two fields, and the second
            // part of each value then belongs to "B".
            std::string field = parser.current_string();
            if (!field.empty())
                fields_.push_back(std::move(field));
        } else if (key == "fieldDelimiter") {
            std::string delimiter = parser.current_string();
            if (!delimiter.empty())
                field_delimiter_ = std::move(delimiter);
        } else if (key == "defaultSymbol") {
            // Unlike the symbol of a simple renderer, this one may be empty; lookups without a
            // match then answer an empty handle.
            default_symbol_ = read_symbol(parser);
        } else if (key == "defaultLabel") {
            default_label_ = parser.current_string();
        } else if (key == "uniqueValueInfos") {
            // Read last, split with the delimiter wherever it stands.
            if (infos_saved)
                parser.discard_state();
            // Keeps the place of the infos' value for the second pass. When the key comes twice,
            // the earlier place was dropped just above, so the last one counts.
            infos_saved = parser.save_state();
            return false;
        } else {
            return read_rotation_member(key, parser);
        }
        return true;
    });
    if (!infos_saved)
        return;
    // By now the whole object has been seen, so field_delimiter_ is final and the values can be
    // split and their keys joined with it.
    parser.restore_state();
    if (parser.current_token() == JSON_token::start_array) {
        for (auto token = parser.next_token(); token != JSON_token::end_array; token = parser.next_token()) {
            if (token == JSON_token::start_object)
                read_value_info(parser);
            else
                parser.skip_children();
        }
    } else {
        parser.skip_children();
    }
    // The members after the infos were read in the first pass.
    for (auto token = parser.next_token(); token != JSON_token::end_object; token = parser.next_token()) {
        // The token is a member's name here: step on to its value, then past anything nested in
        // it, so that the parser ends on the renderer's own end_object.
        parser.next_token();
        parser.skip_children();
    }
}

void Unique_value_renderer::read_value_info(JSON_parser& parser)
{
    Unique_value_info info;
    Symbol_json::read_members(parser, [&](const std::string& key) {
        if (key == "value") {
            // Only a string is split into parts. A number or a boolean is always a single part,
            // even with several fields.
            switch (parser.current_token()) {
            case JSON_token::value_string:
                info.values = split(parser.current_string(), field_delimiter_);
                break;
            case JSON_token::value_double: {
                std::string text;
                Common::double_to_string(6, text, parser.current_double());
                info.values.push_back(std::move(text));
                break;
            }
            case JSON_token::value_int32:
            case JSON_token::value_int64:
            case JSON_token::value_true:
            case JSON_token::value_false:
                info.values.push_back(parser.current_string());
                break;
            default:
                // For null, an array or an object the info keeps no parts, and add_value_info
                // files it under the empty key.
                return false;
            }
        } else if (key == "label") {
            info.label = parser.current_string();
        } else if (key == "description") {
            info.description = parser.current_string();
        } else if (key == "symbol") {
            info.symbol = read_symbol(parser);
        } else {
            return false;
        }
        return true;
    });
    add_value_info(info);
}

std::string Unique_value_renderer::write_json() const
{
    Renderer_json_text text;
    text.add_string("type", "uniqueValue");
    // Names are numbered by position, so a gap in the JSON that was read is closed: "field1" and
    // "field3" come back as "field1" and "field2".
    for (std::size_t i = 0; i < fields_.size(); ++i)
        text.add_string(("field" + std::to_string(i + 1)).c_str(), fields_[i]);
    text.add_string_when_set("fieldDelimiter", field_delimiter_);
    text.add_raw("defaultSymbol", symbol_json_of(default_symbol_));
    text.add_string_when_set("defaultLabel", default_label_);
    write_rotation_members(text);
    if (!value_infos_.empty()) {
        std::string infos = "[";
        // The infos come out in key order, not in the order they were added. The joined key serves
        // as "value", and read_value_info splits it again with the delimiter written above.
        for (const auto& [key, info] : value_infos_) {
            if (infos.size() > 1)
                infos += ',';
            Renderer_json_text object;
            object.add_string("value", key);
            object.add_string("label", info.label);
            object.add_string("description", info.description);
            object.add_raw("symbol", symbol_json_of(info.symbol));
            infos += object.finish();
        }
        text.add_raw("uniqueValueInfos", infos + "]");
    }
    return text.finish();
}

std::shared_ptr<Renderer> Unique_value_renderer::clone() const
{
    return std::make_shared<Unique_value_renderer>(*this);
}

const std::shared_ptr<Symbol>* Unique_value_renderer::symbol_for_values(
    const std::vector<const Variant*>& values, bool floating) const
{
    // An exact key would miss here: 0.5 has the text "0.500000", which is not the key "0.5" of an
    // info.
    if (floating)
        return floating_match(values);
    // Drawing tasks ask for every feature: the key's room is kept per thread.
    thread_local std::string key;
    key.clear();
    // Must join just as make_key does, since that made the stored keys: the values 7 and "x" give
    // "7,x" with the default delimiter.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            key += field_delimiter_;
        if (const auto* text = values[i]->get_if<std::string>())
            key += *text;
        else
            key += values[i]->to_string();
    }
    const auto found = symbols_by_key_.find(key);
    return found == symbols_by_key_.end() ? &default_symbol_ : found->second;
}

const std::shared_ptr<Symbol>* Unique_value_renderer::floating_match(const std::vector<const Variant*>& values) const
{
    // Needs at least one floating value, or the loop would run past the end; the callers set the
    // floating flag from these same values.
    std::size_t first_floating = 0;
    while (!is_floating(*values[first_floating]))
        ++first_floating;
    // Every info has a part there: only those whose part lies within the
    // widest tolerance (the value's text has six decimals) can match, and
    // the first of them in key order wins.
    if (!part_counts_.empty() && *part_counts_.begin() > first_floating) {
        // The smallest part count exceeds this position, so part_numbers_ has an entry for it. A
        // value of 0.5 visits the numbers from 0.499999 to 0.500001; for a NaN the loop ends at
        // once.
        const double v = values[first_floating]->to_double();
        const auto& numbers = part_numbers_[first_floating];
        const Unique_value_info* best = nullptr;
        const std::string* best_key = nullptr;
        for (auto it = numbers.lower_bound(v - widest_tolerance);
             it != numbers.end() && it->first <= v + widest_tolerance; ++it) {
            const auto& [key, info] = *it->second;
            // The index is ordered by number, so the lowest key has to be sought: for 0.5 both
            // "0.5" and "0.50" match, and "0.5" wins. Comparing the keys first spares the costlier
            // parts_match for infos that could not win.
            if ((best_key == nullptr || key < *best_key) && parts_match(info, values)) {
                best = &info;
                best_key = &key;
            }
        }
        return best ? &best->symbol : &default_symbol_;
    }
    // Reached when there are no infos or when some have no part at the floating position; the
    // number index would pass those over although they can match on their other parts. The map's
    // order makes the first match the lowest key.
    for (const auto& [key, info] : value_infos_) {
        if (parts_match(info, values))
            return &info.symbol;
    }
    return &default_symbol_;
}

const std::shared_ptr<Symbol>* Unique_value_renderer::symbol_for_row(
    const Geodatabase::Row_values& row, const Field_names& field_names) const
{
    std::vector<Variant> stored;
    stored.reserve(fields_.size());
    bool floating = false;
    for (const auto& field : fields_) {
        // The set holds lower case names, hence the conversion. A field the table lacks ends the
        // search with the default symbol, whereas a null in an existing field goes on as the null
        // text.
        if (field_names.count(lower_case_name(field)) == 0)
            return &default_symbol_;
        stored.push_back(row_variant(row_field(row, field)));
        floating = floating || is_floating(stored.back());
    }
    // The pointers are taken once stored is complete. They end with this call, but the result does
    // not depend on them, as it points into the renderer.
    std::vector<const Variant*> values;
    values.reserve(stored.size());
    for (const auto& value : stored)
        values.push_back(&value);
    return symbol_for_values(values, floating);
}

std::shared_ptr<Symbol> Unique_value_renderer::symbol_for_attributes(const Graphic_base* graphic) const
{
    if (graphic == nullptr)
        return nullptr;
    // Holds pointers to the graphic's own attributes, so no value is copied; they are used only
    // until the lookup below returns. The list is kept per thread to reuse its room.
    thread_local std::vector<const Variant*> values;
    values.clear();
    bool floating = false;
    for (const auto& field : fields_) {
        const Variant& value = graphic->attribute(field);
        if (value.empty() || value.type() == Variant::type_unknown) {
            values.push_back(&null_value());
        } else {
            values.push_back(&value);
            floating = floating || is_floating(value);
        }
    }
    // Can be dereferenced without a check, because every path of symbol_for_values answers an
    // address, if only that of an empty default handle.
    return *symbol_for_values(values, floating);
}

Geometry::Envelope_2D Unique_value_renderer::symbols_extent() const
{
    Geometry::Envelope_2D extent;
    for (const auto& [key, info] : value_infos_)
        merge_symbol_extent(extent, info.symbol);
    merge_symbol_extent(extent, default_symbol_);
    return extent_or_zero(extent);
}

bool Unique_value_renderer::uses_any_field(const std::set<std::string>&) const
{
    // Answers true for any set of names, even an empty one, without looking at the fields.
    return true;
}

bool Unique_value_renderer::uses_field(const std::string& name) const
{
    for (const auto& field : fields_) {
        if (field_matches_prefix(field, name))
            return true;
    }
    return Renderer::uses_field(name);
}

void Unique_value_renderer::add_required_fields(std::vector<std::string>& fields) const
{
    // Nothing is checked for duplicates here: a field already in the list is appended again.
    fields.insert(fields.end(), fields_.begin(), fields_.end());
    Renderer::add_required_fields(fields);
}

void Unique_value_renderer::collect_symbols(std::vector<std::shared_ptr<Symbol>>& symbols) const
{
    for (const auto& [key, info] : value_infos_) {
        // Infos may lack a symbol, so empty handles are left out. The others are shared, not
        // cloned, unlike those value_infos gives out.
        if (info.symbol)
            symbols.push_back(info.symbol);
    }
    if (default_symbol_)
        symbols.push_back(default_symbol_);
}

void Unique_value_renderer::collect_symbols_2(std::vector<std::shared_ptr<Symbol>>& symbols) const
{
    collect_symbols(symbols);
}

void Unique_value_renderer::set_fields(const std::vector<std::string>& fields)
{
    // The infos stay as they are; their parts are matched by position against the new fields from
    // now on.
    fields_ = fields;
    set_changed(true);
}

void Unique_value_renderer::set_default_symbol(std::shared_ptr<Symbol> symbol)
{
    if (!symbol)
        return;
    default_symbol_ = std::move(symbol);
    // Counts as an edit but leaves the changed flag alone, where set_fields raises both.
    mark_edited();
}

void Unique_value_renderer::add_value_info(const Unique_value_info& info)
{
    std::string key = make_key(info.values);
    // Map entries never move, so the indexes can keep addresses into this one until it is erased.
    // A second info with the same key is dropped, yet the renderer still counts as changed.
    if (value_infos_.count(key) == 0)
        index_info(*value_infos_.emplace(std::move(key), info).first);
    set_changed(true);
}

void Unique_value_renderer::remove_value_info(const std::vector<std::string>& values)
{
    const auto found = value_infos_.find(make_key(values));
    if (found == value_infos_.end())
        return;
    // Erasing through the iterator removes one count; erasing by value would remove those of all
    // infos with as many parts.
    part_counts_.erase(part_counts_.find(found->second.values.size()));
    for (std::size_t i = 0; i < found->second.values.size(); ++i) {
        const double number = part_number(found->second.values[i]);
        if (!std::isfinite(number))
            continue;
        // The same text always reads as the same number, so an exact search finds it. Infos such
        // as "0.5" and "0.50" share that number, and the entry's address tells which one to take
        // out.
        auto [first, last] = part_numbers_[i].equal_range(number);
        for (auto it = first; it != last; ++it) {
            if (it->second == &*found) {
                part_numbers_[i].erase(it);
                break;
            }
        }
    }
    // Has to come before the erase below: the hash key is a view of the text that the map entry
    // owns.
    symbols_by_key_.erase(found->first);
    value_infos_.erase(found);
    set_changed(true);
}

void Unique_value_renderer::index_info(const Info_entry& entry)
{
    // Stores the address of the handle, not the symbol. The entry must therefore be the one inside
    // value_infos_; a copy of it would leave both indexes pointing at a dead object.
    symbols_by_key_.emplace(entry.first, &entry.second.symbol);
    const auto& parts = entry.second.values;
    part_counts_.insert(parts.size());
    // The list only grows, and removing an info does not shrink it; floating_match goes by
    // part_counts_ to know which positions all infos have.
    if (part_numbers_.size() < parts.size())
        part_numbers_.resize(parts.size());
    // NaN and the infinities are never within a tolerance of a value, and
    // NaN would not keep its place in the order.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const double number = part_number(parts[i]);
        if (std::isfinite(number))
            part_numbers_[i].emplace(number, &entry);
    }
}

void Unique_value_renderer::clear_value_infos()
{
    // The views are dropped before the keys they look into.
    symbols_by_key_.clear();
    value_infos_.clear();
    part_counts_.clear();
    part_numbers_.clear();
    // Makes a read_json that brings no infos count as an edit too.
    mark_edited();
}

void Unique_value_renderer::value_infos(std::vector<Unique_value_info>& infos) const
{
    infos.clear();
    for (const auto& [key, info] : value_infos_) {
        infos.push_back(info);
        // The copy above still shares the renderer's symbol; the clone keeps a caller's changes to
        // it from reaching the renderer.
        infos.back().symbol = clone_of(info.symbol);
    }
}

const Unique_value_info* Unique_value_renderer::find_value_info(const std::string& key) const
{
    // The pointer leads to the stored info itself and is good only until that info is removed or
    // read_json clears them all.
    const auto found = value_infos_.find(key);
    return found != value_infos_.end() ? &found->second : nullptr;
}

std::string Unique_value_renderer::make_key(const std::vector<std::string>& values) const
{
    // "A" and "B" give "A,B", and no values give the empty key. Stored keys contain the delimiter,
    // so it must not change while there are infos; read_json clears them before it takes a new
    // one.
    std::string key;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            key += field_delimiter_;
        key += values[i];
    }
    return key;
}

} // namespace Vexa_runtimecore::Map_renderer
