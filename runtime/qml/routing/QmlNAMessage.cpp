/*
 * Wraps a held NAMessage for scripts; the getters read it directly and nothing is cached, so a
 * json write shows at the next call with no further step.
 */
#include "routing/QmlNAMessage.h"

#include "core/QmlJsonUtility.h"

QmlNAMessage::QmlNAMessage(QObject* parent)
    : QmlObject(parent)
{ }

QmlNAMessage::QmlNAMessage(const VexaRuntimeQt::NAMessage& message, QObject* parent)
    : QmlObject(parent)
    , m_message(message)
{ }

QmlNAMessage::~QmlNAMessage() = default;

QString QmlNAMessage::toText() const
{
    return m_message.toString();
}

void QmlNAMessage::setJson(const QVariantMap& json)
{
    m_message.fromJson(QmlJsonUtility::toJsonString(json));
}

int QmlNAMessage::type() const
{
    return m_message.type();
}

QString QmlNAMessage::description() const
{
    return m_message.description();
}
