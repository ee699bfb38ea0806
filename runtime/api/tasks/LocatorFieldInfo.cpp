/*
 * Keeps the name, alias, required flag and type name of one locator field, reads them from JSON
 * and prints them. The values sit in a struct private to this file, reached through m_impl. The
 * pointer type would allow sharing, but copying allocates a struct of its own, so a setter on one
 * object never shows in another.
 */
#include "tasks/LocatorFieldInfo.h"

#include "core/json_to_variant.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

struct Locator_field_info_impl
{
    QString name;
    QString alias;
    bool required = false;
    QString type;
};

LocatorFieldInfo::LocatorFieldInfo()
    : m_impl(std::make_shared<Locator_field_info_impl>())
{ }

LocatorFieldInfo::LocatorFieldInfo(const LocatorFieldInfo& other)
    : m_impl(std::make_shared<Locator_field_info_impl>(*other.m_impl))
{ }

// Builds a new struct rather than writing into the old one; the self check merely spares an
// allocation.
LocatorFieldInfo& LocatorFieldInfo::operator=(const LocatorFieldInfo& other)
{
    if (this != &other)
        m_impl = std::make_shared<Locator_field_info_impl>(*other.m_impl);
    return *this;
}

LocatorFieldInfo::~LocatorFieldInfo() = default;

QString LocatorFieldInfo::name() const { return m_impl->name; }
void LocatorFieldInfo::setName(const QString& name) { m_impl->name = name; }
QString LocatorFieldInfo::alias() const { return m_impl->alias; }
void LocatorFieldInfo::setAlias(const QString& alias) { m_impl->alias = alias; }
bool LocatorFieldInfo::isRequired() const { return m_impl->required; }
void LocatorFieldInfo::setRequired(bool required) { m_impl->required = required; }
QString LocatorFieldInfo::type() const { return m_impl->type; }
void LocatorFieldInfo::setType(const QString& type) { m_impl->type = type; }

// Overwrites all four members, so nothing from an earlier load survives. An absent key gives an
// invalid QVariant, which reads as an empty text or false.
void LocatorFieldInfo::fromJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    m_impl->alias = map.value(QStringLiteral("alias")).toString();
    m_impl->name = map.value(QStringLiteral("name")).toString();
    m_impl->type = map.value(QStringLiteral("type")).toString();
    m_impl->required = map.value(QStringLiteral("required")).toBool();
}

QString LocatorFieldInfo::toString() const
{
    return QStringLiteral("LocatorFieldInfo [alias=") + m_impl->alias + QStringLiteral(", name=") + m_impl->name
        + QStringLiteral(", required=") + (m_impl->required ? QStringLiteral("true") : QStringLiteral("false"))
        + QStringLiteral(", type=") + m_impl->type + QLatin1Char(']');
}

} // namespace VexaRuntimeQt
