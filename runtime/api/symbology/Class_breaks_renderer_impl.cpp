/*
 * Implements the class breaks calls on an engine Class_breaks_renderer. Getters fetch it through
 * renderer() and fall back to an empty, NaN or "none" value when that gives null; setters go
 * through edit_as, which hands the engine renderer to a lambda. Breaks are edited as a whole list:
 * it is read into a local vector, altered, and given back with set_breaks, followed by an explicit
 * set_changed. Overlaps are worked out here from such a local list and not stored.
 */
#include "symbology/Class_breaks_renderer_impl.h"

#include "symbology/Class_break_info_impl.h"
#include "symbology/Symbol_impl.h"
#include "symbology/symbol_from_engine.h"

#include "core/Exception.h"

#include "map_renderer/renderers/Class_breaks_renderer.h"
#include "map_renderer/symbols/Symbol.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace VexaRuntimeQt {

using Vexa_runtimecore::Map_renderer::Class_break_info;
using Vexa_runtimecore::Map_renderer::Class_breaks_renderer;

namespace {

// The two minimums equal within a relative 1e-12.
bool same_minimum(double a, double b)
{
    // For 5 and 5.001 the right side is about 1e9, far above 5, so they differ; for 5 and 5 it is
    // 0, so they match. Zero matches only zero, as the left side is then 0. A NaN on either side
    // makes the comparison false.
    return std::min(std::fabs(a), std::fabs(b)) >= std::fabs(a - b) * 1e12;
}

} // namespace

Class_breaks_renderer_impl::Class_breaks_renderer_impl()
    : Renderer_impl(std::make_shared<Class_breaks_renderer>())
{ }

Class_breaks_renderer_impl::Class_breaks_renderer_impl(
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Renderer> renderer)
    : Renderer_impl(std::move(renderer))
{ }

// May be null, so callers test the result before using it.
const Class_breaks_renderer* Class_breaks_renderer_impl::renderer() const
{
    return engine_as<Class_breaks_renderer>();
}

Symbol Class_breaks_renderer_impl::symbol(const Renderable_feature* feature) const
{
    if (auto chosen = engine_symbol_for(feature))
        return symbol_from_engine(std::move(chosen));
    return default_symbol();
}

Renderer_impl* Class_breaks_renderer_impl::clone() const
{
    auto* copy = new Class_breaks_renderer_impl(cloned_engine_renderer());
    const Class_breaks_renderer* source = renderer();
    // The source is inspected, not the copy: when it has no background fill the copy's is set to
    // null explicitly, whatever cloned_engine_renderer produced.
    if (source && !source->background_fill_symbol())
        copy->edit_as<Class_breaks_renderer>([](Class_breaks_renderer& r) { r.set_background_fill_symbol(nullptr); });
    return copy;
}

QString Class_breaks_renderer_impl::attribute_name() const
{
    const Class_breaks_renderer* r = renderer();
    return r ? QString::fromStdString(r->field()) : QString();
}

void Class_breaks_renderer_impl::set_attribute_name(const QString& name)
{
    const std::string field = name.toStdString();
    // The lambda captures the local string by reference, so it must run before this method
    // returns; the other setters with reference captures rely on the same. No test for an empty
    // name is made here, the name goes to set_field as it is.
    edit_as<Class_breaks_renderer>([&](Class_breaks_renderer& r) { r.set_field(field); });
}

QString Class_breaks_renderer_impl::default_label() const
{
    const Class_breaks_renderer* r = renderer();
    return r ? QString::fromStdString(r->default_label()) : QString();
}

void Class_breaks_renderer_impl::set_default_label(const QString& label)
{
    const std::string text = label.toStdString();
    edit_as<Class_breaks_renderer>([&](Class_breaks_renderer& r) { r.set_default_label(text); });
}

Symbol Class_breaks_renderer_impl::default_symbol() const
{
    const Class_breaks_renderer* r = renderer();
    return r ? symbol_from_engine(r->default_symbol()) : Symbol();
}

void Class_breaks_renderer_impl::set_default_symbol(const Symbol& symbol)
{
    auto engine = engine_symbol_of(symbol);
    // An empty symbol has no engine symbol, so the call ends here and the earlier default stays.
    if (engine)
        edit_as<Class_breaks_renderer>([&](Class_breaks_renderer& r) { r.set_default_symbol(std::move(engine)); });
}

double Class_breaks_renderer_impl::minimum_value() const
{
    const Class_breaks_renderer* r = renderer();
    return r ? r->min_value() : std::nan("");
}

void Class_breaks_renderer_impl::set_minimum_value(double value)
{
    edit_as<Class_breaks_renderer>([value](Class_breaks_renderer& r) { r.set_min_value(value); });
}

int Class_breaks_renderer_impl::normalization_type() const
{
    const Class_breaks_renderer* r = renderer();
    return r ? r->normalization_type() : Class_breaks_renderer::normalize_none;
}

void Class_breaks_renderer_impl::set_normalization_type(int type)
{
    // Codes such as -1 or 4 fall through without an edit, leaving the stored type in place.
    if (type >= Class_breaks_renderer::normalize_none && type <= Class_breaks_renderer::normalize_by_percent_of_total)
        edit_as<Class_breaks_renderer>([type](Class_breaks_renderer& r) { r.set_normalization_type(type); });
}

QString Class_breaks_renderer_impl::normalization_field() const
{
    const Class_breaks_renderer* r = renderer();
    return r ? QString::fromStdString(r->normalization_field()) : QString();
}

void Class_breaks_renderer_impl::set_normalization_field(const QString& field)
{
    const std::string name = field.toStdString();
    edit_as<Class_breaks_renderer>([&](Class_breaks_renderer& r) { r.set_normalization_field(name); });
}

double Class_breaks_renderer_impl::normalization_total() const
{
    const Class_breaks_renderer* r = renderer();
    return r ? r->normalization_total() : std::nan("");
}

void Class_breaks_renderer_impl::set_normalization_total(double total)
{
    edit_as<Class_breaks_renderer>([total](Class_breaks_renderer& r) { r.set_normalization_total(total); });
}

QList<ClassBreakInfo> Class_breaks_renderer_impl::class_breaks() const
{
    QList<ClassBreakInfo> infos;
    const Class_breaks_renderer* r = renderer();
    if (!r)
        return infos;
    std::vector<Class_break_info> breaks;
    r->breaks(breaks);
    infos.reserve(int(breaks.size()));
    // Each info gets its own copy of the entry with minimum_set false, so its toJson leaves out
    // "classMinValue" until setMinValue is called, although minValue() returns the bound.
    for (const Class_break_info& entry : breaks)
        infos.append(ClassBreakInfo(new Class_break_info_impl { false, entry }));
    return infos;
}

void Class_breaks_renderer_impl::add_break(
    double minimum, double maximum, std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> symbol)
{
    // Bounds 5 and 5 throw as well as 6 and 5. The check comes before edit_as, so a refused break
    // leaves the engine renderer untouched, and a NaN bound passes because its comparison is
    // false.
    if (minimum >= maximum)
        throw Exception(QStringLiteral("Invalid range"));
    edit_as<Class_breaks_renderer>([&](Class_breaks_renderer& r) {
        // The new entry is simply appended; this code neither sorts the list nor compares maxima,
        // so both are up to set_breaks. Label and description keep the defaults of a new entry.
        std::vector<Class_break_info> breaks;
        r.breaks(breaks);
        Class_break_info entry;
        entry.min_value = minimum;
        entry.max_value = maximum;
        // This empties the captured parameter, so the lambda may run only once per call.
        entry.symbol = std::move(symbol);
        breaks.push_back(std::move(entry));
        r.set_breaks(breaks);
        r.set_changed(true);
    });
}

void Class_breaks_renderer_impl::remove_break(double minimum, double maximum)
{
    edit_as<Class_breaks_renderer>([&](Class_breaks_renderer& r) {
        std::vector<Class_break_info> breaks;
        r.breaks(breaks);
        breaks.erase(std::remove_if(breaks.begin(), breaks.end(),
                         [&](const Class_break_info& entry) {
                             // Either bound is enough: removing 0 to 10 takes out 0 to 5 and 7 to
                             // 10 too. The comparison is exact, without the tolerance of
                             // same_minimum, and a NaN bound matches nothing.
                             return entry.min_value == minimum || entry.max_value == maximum;
                         }),
            breaks.end());
        r.set_breaks(breaks);
        r.set_changed(true);
    });
}

void Class_breaks_renderer_impl::remove_all()
{
    edit_as<Class_breaks_renderer>([](Class_breaks_renderer& r) {
        r.set_breaks({});
        r.set_changed(true);
    });
}

bool Class_breaks_renderer_impl::has_overlaps() const
{
    const Class_breaks_renderer* r = renderer();
    if (!r)
        return false;
    std::vector<Class_break_info> breaks;
    r->breaks(breaks);
    // A break's minimum lying inside another range, or on another's minimum,
    // makes two breaks claim one value. NaN compares false: a break without
    // a minimum counts nobody and is counted by nobody.
    for (const Class_break_info& b : breaks) {
        const double c = b.min_value;
        // A break with a minimum normally counts itself once, so only a count above 1 means an
        // overlap. For 0 to 10 and 5 to 15, the minimum 5 lies in both and gives 2. For 0 to 10
        // and 10 to 20, the minimum 10 is not below the first maximum, so the count stays 1 and
        // touching ranges do not overlap.
        int count = 0;
        for (const Class_break_info& x : breaks) {
            if ((c >= x.min_value && x.max_value > c) || same_minimum(c, x.min_value))
                ++count;
            if (count > 1)
                return true;
        }
    }
    return false;
}

} // namespace VexaRuntimeQt
