/*
 * Gives value semantics to a description held by shared pointer: copying duplicates the
 * description, while wrapping one shares it. The getters answer with empty values when no
 * description is held, which happens after wrapping null or copying such an object.
 */
#include "routing/NetworkDescription.h"

#include "routing/Network_description.h"

namespace VexaRuntimeQt {

NetworkDescription::NetworkDescription()
    : m_impl(std::make_shared<Network_description>())
{ }

// Shares the description with the caller, so changes made through either side show in both.
NetworkDescription::NetworkDescription(std::shared_ptr<Network_description> impl)
    : m_impl(std::move(impl))
{ }

NetworkDescription::NetworkDescription(const NetworkDescription& other)
    : m_impl(other.m_impl ? std::make_shared<Network_description>(*other.m_impl) : nullptr)
{ }

NetworkDescription& NetworkDescription::operator=(const NetworkDescription& other)
{
    // Skipping self-assignment keeps the shared description; copying it would cut the link to
    // whoever else holds it.
    if (this != &other)
        m_impl = other.m_impl ? std::make_shared<Network_description>(*other.m_impl) : nullptr;
    return *this;
}

NetworkDescription::~NetworkDescription() = default;

QString NetworkDescription::name() const
{
    return m_impl ? m_impl->name : QString();
}

QList<CostAttribute> NetworkDescription::costAttributes() const
{
    return m_impl ? m_impl->cost_attributes : QList<CostAttribute>();
}

QList<RestrictionAttribute> NetworkDescription::restrictionAttributes() const
{
    return m_impl ? m_impl->restriction_attributes : QList<RestrictionAttribute>();
}

QStringList NetworkDescription::supportedDirectionsLanguages() const
{
    return m_impl ? m_impl->supported_directions_languages : QStringList();
}

QStringList NetworkDescription::supportedDirectionsStyles() const
{
    return m_impl ? m_impl->supported_directions_styles : QStringList();
}

// The list is built once, on the first call, and callers receive copies of it.
QStringList NetworkDescription::restrictionUsageParameterValues()
{
    static const QStringList values { QStringLiteral("Prohibited"), QStringLiteral("Avoid_High"),
        QStringLiteral("Avoid_Medium"), QStringLiteral("Avoid_Low"), QStringLiteral("Prefer_Low"),
        QStringLiteral("Prefer_Medium"), QStringLiteral("Prefer_High") };
    return values;
}

// Reads into the held description, so other holders of a wrapped one see the result. One is
// created first if none is held.
bool NetworkDescription::fromJson(const QString& json)
{
    if (!m_impl)
        m_impl = std::make_shared<Network_description>();
    return m_impl->from_json(json);
}

bool NetworkDescription::isEmpty() const
{
    return !m_impl || m_impl->is_empty();
}

} // namespace VexaRuntimeQt
