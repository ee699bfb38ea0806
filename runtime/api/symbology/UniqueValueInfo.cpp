/*
 * Holds one entry of a unique value renderer as a value type over a private implementation, and
 * writes it as JSON. Construction, copying and assignment each allocate an implementation and no
 * move operations exist, so m_impl is never null and the accessors use it unchecked.
 */
#include "symbology/UniqueValueInfo.h"

#include "symbology/Unique_value_info_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"

#include <QStringList>

namespace VexaRuntimeQt {

UniqueValueInfo::UniqueValueInfo()
    : m_impl(std::make_shared<Unique_value_info_impl>())
{ }

// Copies the pointed-to struct, not the pointer; sharing it would let a setter on one copy change
// the other.
UniqueValueInfo::UniqueValueInfo(const UniqueValueInfo& other)
    : m_impl(std::make_shared<Unique_value_info_impl>(*other.m_impl))
{ }

UniqueValueInfo& UniqueValueInfo::operator=(const UniqueValueInfo& other)
{
    // Builds the new struct before the old one is released; self-assignment skips a needless
    // allocation.
    if (this != &other)
        m_impl = std::make_shared<Unique_value_info_impl>(*other.m_impl);
    return *this;
}

UniqueValueInfo::~UniqueValueInfo() = default;

QVariantList UniqueValueInfo::values() const
{
    return m_impl->values;
}

void UniqueValueInfo::setValues(const QVariantList& values)
{
    m_impl->values = values;
}

Symbol UniqueValueInfo::symbol() const
{
    return m_impl->symbol;
}

void UniqueValueInfo::setSymbol(const Symbol& symbol)
{
    m_impl->symbol = symbol;
}

QString UniqueValueInfo::label() const
{
    return m_impl->label;
}

void UniqueValueInfo::setLabel(const QString& label)
{
    m_impl->label = label;
}

QString UniqueValueInfo::description() const
{
    return m_impl->description;
}

void UniqueValueInfo::setDescription(const QString& description)
{
    m_impl->description = description;
}

QString UniqueValueInfo::toJson(const QString& separator) const
{
    QStringList texts;
    // Values become plain text, so their types are lost: 3 and "A" joined with ";" give "3;A".
    for (const QVariant& value : m_impl->values)
        texts.append(value.toString());
    QVariantMap symbol;
    // Parses the symbol's JSON into a map so that it nests as an object; inserted as text it would
    // come out as a quoted string.
    json_to_variant_map(symbol, m_impl->symbol.toJson());
    QVariantMap members;
    members.insert(QStringLiteral("value"), texts.join(separator));
    members.insert(QStringLiteral("label"), m_impl->label);
    members.insert(QStringLiteral("description"), m_impl->description);
    members.insert(QStringLiteral("symbol"), symbol);
    return variant_map_to_json(members);
}

} // namespace VexaRuntimeQt
