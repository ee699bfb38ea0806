/*
 * Holds a message's type and description behind a pointer and fills them from JSON. Copies
 * duplicate the pointed-to data, and with no move operations declared a move copies too, so m_impl
 * is never null.
 */
#include "routing/NAMessage.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "routing/NA_message_impl.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

NAMessage::NAMessage()
    : m_impl(std::make_unique<NA_message_impl>())
{ }

// The braces fill the members in the order description, type, the reverse of the parameters.
NAMessage::NAMessage(int type, const QString& description)
    : m_impl(std::make_unique<NA_message_impl>(NA_message_impl { description, type }))
{ }

NAMessage::NAMessage(const NAMessage& other)
    : m_impl(std::make_unique<NA_message_impl>(*other.m_impl))
{ }

NAMessage& NAMessage::operator=(const NAMessage& other)
{
    if (this != &other)
        *m_impl = *other.m_impl;
    return *this;
}

// Defaulted here because unique_ptr needs the complete NA_message_impl to delete it.
NAMessage::~NAMessage() = default;

int NAMessage::type() const
{
    return m_impl->type;
}

QString NAMessage::description() const
{
    return m_impl->description;
}

void NAMessage::fromJson(const QString& json)
{
    QVariantMap object;
    // Entries left by a failed parse are dropped, so the message never mixes them in.
    if (!json_to_variant_map(object, json))
        object.clear();
    m_impl->type = variant_to_int32(object.value(QStringLiteral("type")));
    m_impl->description = object.value(QStringLiteral("description")).toString();
}

QString NAMessage::toString() const
{
    return QStringLiteral("NAMessage [type=") + QString::number(m_impl->type) + QStringLiteral(", description=")
        + m_impl->description + QLatin1Char(']');
}

} // namespace VexaRuntimeQt
