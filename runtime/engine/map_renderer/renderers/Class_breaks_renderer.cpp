/*
 * Picks a symbol by the numeric range a value falls in, and reads and writes the ranges as JSON. A
 * value comes from a table row or a graphic, is normalized if asked, and is then searched for in
 * breaks_, which set_breaks keeps sorted by maximum with no maximum twice. A value that no break
 * takes gets the default symbol. tolerance_ is derived from min_value_ and breaks_, so code that
 * changes either has to call update_tolerance afterwards.
 */
#include "map_renderer/renderers/Class_breaks_renderer.h"

#include "common/json/JSON_parser.h"
#include "labeling/values/Variant.h"
#include "map_renderer/graphic/Graphic_base.h"
#include "map_renderer/renderers/renderer_json.h"
#include "map_renderer/renderers/row_numbers.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/symbol_factory.h"
#include "map_renderer/symbols/symbol_json.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace Vexa_runtimecore::Map_renderer {

using Common::JSON_parser;
using Common::JSON_token;

namespace {

// The position of a name is the number kept in normalization_type_, for reading and writing alike,
// so the order has to match the normalize_ constants: "vexaNormalizeByLog" is stored as 2.
constexpr std::string_view normalization_names[] = {
    "",
    "vexaNormalizeByField",
    "vexaNormalizeByLog",
    "vexaNormalizeByPercentOfTotal",
};

[[noreturn]] void throw_normalization_unknown()
{
    Symbol_json::throw_invalid("Invalid JSON. normalization type unknown");
}

// Maxima ascending; a break without one sorts after every number.
bool max_less(double a, double b)
{
    // Gives NaN a fixed place in the order, which the binary searches need. A plain a < b is false
    // both ways against NaN and would make it equal to every number. Two NaNs are equal here, so
    // set_breaks keeps one break without a maximum.
    if (std::isnan(a))
        return false;
    return std::isnan(b) || a < b;
}

// A NaN always differs.
bool different(double a, double b)
{
    return !(a == b);
}

// The attribute as a number; false for a text that is no number.
bool attribute_number(const Variant& value, double& number)
{
    // std::logic_error is the base of std::invalid_argument and std::out_of_range, the errors the
    // standard text-to-number conversions throw. On failure number keeps the value the caller gave
    // it.
    try {
        number = value.to_double();
        return true;
    } catch (const std::logic_error&) {
        return false;
    }
}

Class_break_info read_break(JSON_parser& parser)
{
    // Bounds missing from the JSON stay NaN. For the minimum, find_break_symbol then uses the
    // maximum of the break before.
    Class_break_info info;
    Symbol_json::read_members(parser, [&](const std::string& key) {
        if (key == "classMinValue")
            info.min_value = parser.current_double();
        else if (key == "classMaxValue")
            info.max_value = parser.current_double();
        else if (key == "label")
            info.label = parser.current_string();
        else if (key == "description")
            info.description = parser.current_string();
        else if (key == "symbol")
            info.symbol = read_symbol(parser);
        else
            return false;
        return true;
    });
    return info;
}

} // namespace

Class_breaks_renderer::Class_breaks_renderer()
    : Renderer(class_breaks)
{ }

// tolerance_ is copied as it stands and needs no recomputing, because the minimum and the breaks
// it was derived from are copied with it.
Class_breaks_renderer::Class_breaks_renderer(const Class_breaks_renderer& other)
    : Renderer(other)
    , field_(other.field_)
    , classification_method_(other.classification_method_)
    , normalization_type_(other.normalization_type_)
    , normalization_field_(other.normalization_field_)
    , normalization_total_(other.normalization_total_)
    , default_symbol_(clone_of(other.default_symbol_))
    , default_label_(other.default_label_)
    , background_fill_symbol_(clone_of(other.background_fill_symbol_))
    , min_value_(other.min_value_)
    , breaks_(other.breaks_)
    , tolerance_(other.tolerance_)
{ }

void Class_breaks_renderer::read_json(JSON_parser& parser)
{
    // Clearing first means JSON without "classBreakInfos" leaves no breaks behind. Members such as
    // the field or the minimum are not reset and keep their values when absent.
    breaks_.clear();
    Symbol_json::read_members(parser, [&](const std::string& key) {
        if (key == "field") {
            field_ = parser.current_string();
        } else if (key == "classificationMethod") {
            classification_method_ = parser.current_string();
        } else if (key == "normalizationType") {
            const std::string name = parser.current_string();
            // The search starts at the second entry, so the text of the first is refused like an
            // unknown name.
            const auto found = std::find(std::begin(normalization_names) + 1, std::end(normalization_names), name);
            if (found == std::end(normalization_names))
                throw_normalization_unknown();
            normalization_type_ = static_cast<std::int32_t>(found - std::begin(normalization_names));
        } else if (key == "normalizationField") {
            normalization_field_ = parser.current_string();
        } else if (key == "normalizationTotal") {
            normalization_total_ = parser.current_double();
        } else if (key == "defaultLabel") {
            default_label_ = parser.current_string();
        } else if (key == "defaultSymbol") {
            default_symbol_ = read_symbol(parser);
        } else if (key == "backgroundFillSymbol") {
            background_fill_symbol_ = read_symbol(parser);
        } else if (key == "minValue") {
            min_value_ = parser.current_double();
        } else if (key == "classBreakInfos") {
            if (parser.current_token() != JSON_token::start_array)
                return false;
            // Gathered in a local list so that set_breaks can sort them: the order in the JSON
            // matters just between breaks of equal maximum, where the first wins.
            std::vector<Class_break_info> breaks;
            for (auto token = parser.next_token(); token != JSON_token::end_array; token = parser.next_token()) {
                if (token == JSON_token::start_object)
                    breaks.push_back(read_break(parser));
                else
                    parser.skip_children();
            }
            set_breaks(breaks);
        } else {
            return read_rotation_member(key, parser);
        }
        return true;
    });
    // "minValue" may follow the breaks.
    update_tolerance();
}

std::string Class_breaks_renderer::write_json() const
{
    // Must come before normalization_names is indexed, since set_normalization_type stores any
    // integer unchecked.
    if (normalization_type_ < normalize_none || normalization_type_ > normalize_by_percent_of_total)
        throw_normalization_unknown();
    Renderer_json_text text;
    text.add_string("type", "classBreaks");
    text.add_string_when_set("field", field_);
    text.add_string_when_set("classificationMethod", classification_method_);
    if (normalization_type_ != normalize_none)
        text.add_string("normalizationType", std::string(normalization_names[normalization_type_]));
    // The divisor field and the total are written just for the type that uses them, so a value
    // left from another type does not reach the JSON.
    if (normalization_type_ == normalize_by_field)
        text.add_string_when_set("normalizationField", normalization_field_);
    if (normalization_type_ == normalize_by_percent_of_total)
        text.add_number("normalizationTotal", normalization_total_);
    text.add_string_when_set("defaultLabel", default_label_);
    text.add_raw("defaultSymbol", symbol_json_of(default_symbol_));
    text.add_raw("backgroundFillSymbol", symbol_json_of(background_fill_symbol_));
    text.add_number("minValue", min_value_);
    write_rotation_members(text);
    if (!breaks_.empty()) {
        std::string breaks = "[";
        for (const auto& info : breaks_) {
            // The text starts as "[", so a size above 1 means an object is already there and a
            // comma is due.
            if (breaks.size() > 1)
                breaks += ',';
            Renderer_json_text object;
            object.add_number("classMinValue", info.min_value);
            object.add_number("classMaxValue", info.max_value);
            object.add_string_when_set("label", info.label);
            object.add_string_when_set("description", info.description);
            object.add_raw("symbol", symbol_json_of(info.symbol));
            breaks += object.finish();
        }
        text.add_raw("classBreakInfos", breaks + "]");
    }
    return text.finish();
}

std::shared_ptr<Renderer> Class_breaks_renderer::clone() const
{
    return std::make_shared<Class_breaks_renderer>(*this);
}

// The result is never null, but the shared pointer it leads to may be empty. It points at a member
// or into breaks_, so it must not be kept across set_breaks, read_json or the end of the renderer.
const std::shared_ptr<Symbol>* Class_breaks_renderer::find_break_symbol(double v, double n) const
{
    // A normalization that cannot be applied leaves v as it is: a zero divisor, a logarithm of
    // zero or less, a total of zero or NaN. Otherwise 1000 by log becomes 3, and 25 of a total of
    // 200 becomes 12.5. If v ends up NaN, the comparisons below fail and the default symbol
    // results.
    switch (normalization_type_) {
    case normalize_by_field:
        if (n != 0)
            v /= n;
        break;
    case normalize_by_log:
        if (v > 0)
            v = std::log10(v);
        break;
    case normalize_by_percent_of_total:
        if (normalization_total_ != 0 && !std::isnan(normalization_total_))
            v = v / normalization_total_ * 100;
        break;
    default:
        break;
    }
    // With a NaN minimum this comparison is false, so no lower limit applies.
    if (min_value_ > v)
        return &default_symbol_;
    // The loop below needs a value strictly above the lower bound, so one equal to the minimum has
    // to be given to the first break here. With minimum 0 and maxima 10 and 20, both 0 and 10 take
    // the first break and 10.5 the second.
    if (std::fabs(v - min_value_) < tolerance_ && !breaks_.empty())
        return &breaks_.front().symbol;
    // Breaks whose maximum lies below v by the tolerance or more take no
    // value: the search starts at the first that may. A minimum value above
    // the first maxima makes the tolerance negative, and then only v itself
    // bounds the search (a break of maximum v still takes it).
    const auto first = std::lower_bound(breaks_.begin(), breaks_.end(), v - std::max(tolerance_, 0.0),
        [](const Class_break_info& info, double bound) { return max_less(info.max_value, bound); });
    // The search may have skipped breaks, so the lower bound comes from the last one skipped, or
    // from the minimum value if none was.
    double previous_max = first == breaks_.begin() ? min_value_ : std::prev(first)->max_value;
    for (auto it = first; it != breaks_.end(); ++it) {
        // A break's own minimum wins over the maximum before it, which allows gaps: after a
        // maximum of 10, a break from 12 to 20 does not take 11, and the default symbol is
        // returned.
        const double lower = std::isnan(it->min_value) ? previous_max : it->min_value;
        // The second test takes values that rounding has pushed just past a maximum: with a
        // tolerance of 1e-6, 10.0000005 still belongs to the break ending at 10. A NaN maximum
        // fails both tests.
        if ((lower < v && v <= it->max_value) || std::fabs(v - it->max_value) < tolerance_)
            return &it->symbol;
        previous_max = it->max_value;
    }
    return &default_symbol_;
}

const std::shared_ptr<Symbol>* Class_breaks_renderer::symbol_for_row(
    const Geodatabase::Row_values& row, const Field_names& field_names) const
{
    // The names in field_names are matched in lower case, so the set has to hold them that way.
    if (field_names.count(lower_case_name(field_)) == 0)
        return &default_symbol_;
    const Geodatabase::Row_value* value = row_field(row, field_);
    double v = 0;
    // A null and a text that is no number take the default symbol.
    if (value == nullptr || !row_number(*value, v))
        return &default_symbol_;
    double n = 0;
    if (!normalization_field_.empty()) {
        if (field_names.count(lower_case_name(normalization_field_)) == 0)
            return &default_symbol_;
        const Geodatabase::Row_value* divisor = row_field(row, normalization_field_);
        // A null or non-numeric divisor becomes 0, which find_break_symbol reads as "do not
        // divide". A divisor field that is absent from field_names gives the default symbol
        // instead.
        if (divisor == nullptr || !row_number(*divisor, n))
            n = 0;
    }
    return find_break_symbol(v, n);
}

// Does for a graphic what symbol_for_row does for a row, with two differences: a null graphic
// gives a null symbol rather than the default, and a missing normalization attribute leaves the
// value undivided. The shared pointer is returned by value, so it outlives later edits of the
// breaks.
std::shared_ptr<Symbol> Class_breaks_renderer::symbol_for_attributes(const Graphic_base* graphic) const
{
    if (graphic == nullptr)
        return nullptr;
    const Variant& value = graphic->attribute(field_);
    if (value.empty() || value.type() == Variant::type_unknown)
        return default_symbol_;
    double n = 0;
    if (!normalization_field_.empty() && graphic->has_attribute(normalization_field_)
        && !attribute_number(graphic->attribute(normalization_field_), n))
        n = 0;
    double v = 0;
    if (!attribute_number(value, v))
        return default_symbol_;
    return *find_break_symbol(v, n);
}

Geometry::Envelope_2D Class_breaks_renderer::symbols_extent() const
{
    Geometry::Envelope_2D extent;
    for (const auto& info : breaks_)
        merge_symbol_extent(extent, info.symbol);
    merge_symbol_extent(extent, default_symbol_);
    return extent_or_zero(extent);
}

// The answer does not depend on the names passed, unlike uses_field, which compares them.
bool Class_breaks_renderer::uses_any_field(const std::set<std::string>&) const
{
    return true;
}

bool Class_breaks_renderer::uses_field(const std::string& name) const
{
    // The empty checks keep an unset field name out of the prefix match.
    if ((!field_.empty() && field_matches_prefix(field_, name))
        || (!normalization_field_.empty() && field_matches_prefix(normalization_field_, name)))
        return true;
    return Renderer::uses_field(name);
}

// Appends without looking for duplicates, so a field that is also the divisor is listed twice.
void Class_breaks_renderer::add_required_fields(std::vector<std::string>& fields) const
{
    fields.push_back(field_);
    if (!normalization_field_.empty())
        fields.push_back(normalization_field_);
    Renderer::add_required_fields(fields);
}

// Adds to whatever the list already holds, break symbols by ascending maximum and then the default
// one. Empty pointers are left out, so positions in the list do not correspond to positions in
// breaks_.
void Class_breaks_renderer::collect_symbols(std::vector<std::shared_ptr<Symbol>>& symbols) const
{
    for (const auto& info : breaks_) {
        if (info.symbol)
            symbols.push_back(info.symbol);
    }
    if (default_symbol_)
        symbols.push_back(default_symbol_);
}

void Class_breaks_renderer::collect_symbols_2(std::vector<std::shared_ptr<Symbol>>& symbols) const
{
    collect_symbols(symbols);
}

// Inserts each break at its sorted place and drops one whose maximum is already there: maxima 20,
// 10, 10 end up as the first 10, then 20. The argument must not be breaks_ itself, which is
// emptied before the argument is read.
void Class_breaks_renderer::set_breaks(const std::vector<Class_break_info>& breaks)
{
    breaks_.clear();
    for (const auto& info : breaks) {
        const auto at = std::lower_bound(breaks_.begin(), breaks_.end(), info.max_value,
            [](const Class_break_info& a, double max) { return max_less(a.max_value, max); });
        // lower_bound has found the first maximum not less than the new one. If the new one is not
        // less than it either, the two are equal, or both NaN.
        const bool present = at != breaks_.end() && !max_less(info.max_value, at->max_value);
        if (!present)
            breaks_.insert(at, info);
    }
    update_tolerance();
    mark_edited();
}

// Takes a ten-millionth of the narrowest gap, so the tolerance stays far below the width of a
// range: minimum 0 with maxima 10, 15 and 40 has gaps 10, 5 and 25 and gives 5e-7. With no usable
// gap it is 1e-7.
void Class_breaks_renderer::update_tolerance()
{
    // Only gaps between two numbers count: a minimum value or maxima that
    // are unset (NaN) or infinite bound no range, and a tolerance taken from
    // them would put every value on a break.
    bool any = false;
    double width = 0;
    double previous = min_value_;
    for (const auto& info : breaks_) {
        // A break ending at the minimum value would give a gap of zero and so a tolerance of zero,
        // and the "closer than the tolerance" tests in find_break_symbol would then never hold.
        if (info.max_value == min_value_)
            continue;
        // Negative when the minimum value lies above this maximum; find_break_symbol clamps such a
        // tolerance to zero for its search.
        const double difference = info.max_value - previous;
        if (std::isfinite(difference) && (!any || difference < width)) {
            width = difference;
            any = true;
        }
        previous = info.max_value;
    }
    tolerance_ = any ? width * 1e-7 : 1e-7;
}

void Class_breaks_renderer::set_field(const std::string& name)
{
    // An empty name is ignored, so a field once set cannot be unset here. set_normalization_field
    // does accept an empty name, which stops the division.
    if (name.empty() || name == field_)
        return;
    field_ = name;
    set_changed(true);
}

void Class_breaks_renderer::set_normalization_type(std::int32_t type)
{
    // The number is not checked here. For an unknown one find_break_symbol leaves values
    // unnormalized and write_json throws.
    if (type == normalization_type_)
        return;
    normalization_type_ = type;
    set_changed(true);
}

void Class_breaks_renderer::set_normalization_field(const std::string& name)
{
    if (name == normalization_field_)
        return;
    normalization_field_ = name;
    set_changed(true);
}

void Class_breaks_renderer::set_normalization_total(double total)
{
    if (!different(total, normalization_total_))
        return;
    normalization_total_ = total;
    set_changed(true);
}

void Class_breaks_renderer::set_min_value(double value)
{
    // Setting NaN over NaN passes this test, so it recomputes the tolerance and marks the renderer
    // changed again.
    if (!different(value, min_value_))
        return;
    min_value_ = value;
    // The first gap is measured from the minimum value, so the old tolerance no longer fits.
    update_tolerance();
    set_changed(true);
}

void Class_breaks_renderer::set_default_symbol(std::shared_ptr<Symbol> symbol)
{
    // No comparison with the current symbol: setting the same one again still marks a change. A
    // null symbol is accepted, and values outside the breaks then get an empty pointer.
    default_symbol_ = std::move(symbol);
    set_changed(true);
}

void Class_breaks_renderer::set_background_fill_symbol(std::shared_ptr<Symbol> symbol)
{
    background_fill_symbol_ = std::move(symbol);
    set_changed(true);
}

} // namespace Vexa_runtimecore::Map_renderer
