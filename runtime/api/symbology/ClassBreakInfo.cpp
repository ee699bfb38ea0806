/*
 * Holds one class break as a value over its own Class_break_info_impl and converts it to and from
 * JSON. Each constructor leaves m_impl non-null and each copy allocates a new one, so the
 * accessors dereference it unchecked and a new range or text in one value does not reach another.
 * The flag minimum_set is raised by the three-argument constructor and by setMinValue; toJson
 * consults it, while fromJson leaves it as it was.
 */
#include "symbology/ClassBreakInfo.h"

#include "symbology/Class_break_info_impl.h"
#include "symbology/Symbol_impl.h"
#include "symbology/engine_errors.h"
#include "symbology/symbol_from_engine.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"

#include "map_renderer/symbols/Symbol.h"

#include <cmath>

namespace VexaRuntimeQt {

namespace {

// The value as a double; 0 when it does not convert.
double number_of(const QVariant& value)
{
    // A member missing from the JSON arrives here as an invalid QVariant and so also gives 0,
    // while a numeric string such as "12.5" gives 12.5.
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : 0.0;
}

} // namespace

ClassBreakInfo::ClassBreakInfo()
    : m_impl(std::make_shared<Class_break_info_impl>())
{ }

ClassBreakInfo::ClassBreakInfo(double minimum, double maximum, const Symbol& symbol)
    : ClassBreakInfo()
{
    m_impl->minimum_set = true;
    m_impl->info.min_value = minimum;
    m_impl->info.max_value = maximum;
    m_impl->info.symbol = engine_symbol_of(symbol);
}

// A null pointer is replaced by a fresh implementation, which keeps m_impl non-null for the
// accessors.
ClassBreakInfo::ClassBreakInfo(Class_break_info_impl* impl)
    : m_impl(impl ? impl : new Class_break_info_impl())
{ }

// Declaring the copy operations suppresses the implicit moves, so even std::move copies and the
// source keeps a valid m_impl.
ClassBreakInfo::ClassBreakInfo(const ClassBreakInfo& other)
    : m_impl(std::make_shared<Class_break_info_impl>(*other.m_impl))
{ }

ClassBreakInfo& ClassBreakInfo::operator=(const ClassBreakInfo& other)
{
    if (this != &other)
        m_impl = std::make_shared<Class_break_info_impl>(*other.m_impl);
    return *this;
}

ClassBreakInfo::~ClassBreakInfo() = default;

double ClassBreakInfo::minValue() const
{
    return m_impl->info.min_value;
}

void ClassBreakInfo::setMinValue(double minimum)
{
    m_impl->info.min_value = minimum;
    m_impl->minimum_set = true;
}

double ClassBreakInfo::maxValue() const
{
    return m_impl->info.max_value;
}

void ClassBreakInfo::setMaxValue(double maximum)
{
    m_impl->info.max_value = maximum;
}

QString ClassBreakInfo::label() const
{
    return QString::fromStdString(m_impl->info.label);
}

void ClassBreakInfo::setLabel(const QString& label)
{
    m_impl->info.label = label.toStdString();
}

QString ClassBreakInfo::description() const
{
    return QString::fromStdString(m_impl->info.description);
}

void ClassBreakInfo::setDescription(const QString& description)
{
    m_impl->info.description = description.toStdString();
}

Symbol ClassBreakInfo::symbol() const
{
    return symbol_from_engine(m_impl->info.symbol);
}

void ClassBreakInfo::setSymbol(const Symbol& symbol)
{
    m_impl->info.symbol = engine_symbol_of(symbol);
}

void ClassBreakInfo::fromJson(const QString& json, const double& defaultMinimum)
{
    QVariantMap members;
    json_to_variant_map(members, json);
    // An iterator tells an absent minimum from an unusable one: with defaultMinimum 10,
    // {"classMaxValue": 20} gives 10 to 20, but a "classMinValue" of "x" gives a minimum of 0.
    const auto min_value = members.constFind(QStringLiteral("classMinValue"));
    m_impl->info.min_value = min_value != members.constEnd() ? number_of(*min_value) : defaultMinimum;
    m_impl->info.max_value = number_of(members.value(QStringLiteral("classMaxValue")));
    m_impl->info.label = members.value(QStringLiteral("label")).toString().toStdString();
    m_impl->info.description = members.value(QStringLiteral("description")).toString().toStdString();
    // Without a symbol object the symbol stored before stays, whereas an absent label or
    // description resets that text to empty.
    const QVariantMap symbol = members.value(QStringLiteral("symbol")).toMap();
    if (!symbol.isEmpty())
        m_impl->info.symbol = engine_symbol_of(Symbol::fromJson(variant_map_to_json(symbol)));
}

QString ClassBreakInfo::toJson() const
{
    const auto& info = m_impl->info;
    QVariantMap members;
    // ClassBreakInfo(0, 10, symbol) writes both bounds; a default value given only setMaxValue(10)
    // writes just "classMaxValue".
    if (m_impl->minimum_set && !std::isnan(info.min_value))
        members.insert(QStringLiteral("classMinValue"), info.min_value);
    members.insert(QStringLiteral("classMaxValue"), info.max_value);
    members.insert(QStringLiteral("label"), QString::fromStdString(info.label));
    members.insert(QStringLiteral("description"), QString::fromStdString(info.description));
    if (info.symbol) {
        QVariantMap symbol;
        // The engine's JSON text is parsed back into a map so that the symbol nests as an object
        // instead of a quoted string.
        json_to_variant_map(
            symbol, with_public_errors([&] { return QString::fromStdString(info.symbol->write_json()); }));
        members.insert(QStringLiteral("symbol"), symbol);
    }
    return variant_map_to_json(members);
}

} // namespace VexaRuntimeQt
