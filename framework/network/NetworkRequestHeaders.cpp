#include "NetworkRequestHeaders.h"

namespace {
const QString kReferer = QStringLiteral("Referer");
const QString kUserAgent = QStringLiteral("User-Agent");
} // namespace

NetworkRequestHeaders::NetworkRequestHeaders(QObject* parent)
    : PropertySet(this, parent)
{ }

QString NetworkRequestHeaders::referer() const
{
    return stagedValue(kReferer).toString();
}

void NetworkRequestHeaders::setReferer(const QString& referer)
{
    if (setStagedValue(kReferer, referer))
        emit refererChanged();
}

QString NetworkRequestHeaders::userAgent() const
{
    return stagedValue(kUserAgent).toString();
}

void NetworkRequestHeaders::setUserAgent(const QString& userAgent)
{
    if (setStagedValue(kUserAgent, userAgent))
        emit userAgentChanged();
}
