#include "tasks/GPMessage.h"

#include "core/json_to_variant.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

struct GP_message_impl
{
    QString type;
    QString description;
};

GPMessage::GPMessage()
    : m_impl(std::make_shared<GP_message_impl>())
{ }

GPMessage::GPMessage(const GPMessage& other)
    : m_impl(std::make_shared<GP_message_impl>(*other.m_impl))
{ }

GPMessage& GPMessage::operator=(const GPMessage& other)
{
    if (this != &other)
        m_impl = std::make_shared<GP_message_impl>(*other.m_impl);
    return *this;
}

GPMessage::~GPMessage() = default;

QString GPMessage::type() const
{
    return m_impl->type;
}

QString GPMessage::description() const
{
    return m_impl->description;
}

void GPMessage::fromJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    m_impl->type = map.value(QStringLiteral("type")).toString();
    m_impl->description = map.value(QStringLiteral("description")).toString();
}

} // namespace VexaRuntimeQt
