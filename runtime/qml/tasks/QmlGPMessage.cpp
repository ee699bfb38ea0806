/*
 * Holds a copy of a job message that scripts may edit. The setters compare first, then rebuild the
 * message through store; setJson reads straight into the held message and signals without
 * comparing.
 */
#include "tasks/QmlGPMessage.h"

#include "core/QmlJsonUtility.h"

using VexaRuntimeQt::GPMessage;

QmlGPMessage::QmlGPMessage(const GPMessage& message, QObject* parent)
    : QmlObject(parent)
    , m_message(message)
{
}

QmlGPMessage::~QmlGPMessage() = default;

void QmlGPMessage::setJson(const QVariantMap& json)
{
    m_message.fromJson(QmlJsonUtility::toJsonString(json));
    emit typeChanged();
    emit descriptionChanged();
}

QString QmlGPMessage::type() const
{
    return m_message.type();
}

void QmlGPMessage::setType(const QString& type)
{
    if (type == m_message.type())
        return;
    // The text that is not being set has to be passed along, since store starts from a new message
    // and would otherwise lose it.
    store(type, m_message.description());
    emit typeChanged();
}

QString QmlGPMessage::description() const
{
    return m_message.description();
}

void QmlGPMessage::setDescription(const QString& description)
{
    if (description == m_message.description())
        return;
    store(m_message.type(), description);
    emit descriptionChanged();
}

// The public message is read from JSON only.
void QmlGPMessage::store(const QString& type, const QString& description)
{
    GPMessage message;
    message.fromJson(QmlJsonUtility::toJsonString(
        { { QStringLiteral("type"), type }, { QStringLiteral("description"), description } }));
    m_message = message;
}
