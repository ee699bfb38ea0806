#include "routing/QmlServiceLocator.h"

#include "core/QmlLogging.h"

#include "network/UserCredentials.h"
#include "tasks/ServiceLocator.h"

#include <QUrl>

using VexaRuntimeQt::ServiceLocator;
using VexaRuntimeQt::UserCredentials;

QmlServiceLocator::QmlServiceLocator(QObject* parent)
    : QmlLocator(parent)
    , m_locator(new ServiceLocator(this))
{
    attachRtObject(m_locator);
    connectLocator(m_locator);
}

QmlServiceLocator::~QmlServiceLocator() = default;

VexaRuntimeQt::Locator* QmlServiceLocator::locator()
{
    return m_locator;
}

const VexaRuntimeQt::Locator* QmlServiceLocator::locator() const
{
    return m_locator;
}

QString QmlServiceLocator::url() const
{
    return m_locator->url();
}

// The credentials move to this wrapper before the old locator goes: the new
// locator uses them, and so may the old one's requests still running.
void QmlServiceLocator::setUrl(const QString& url)
{
    UserCredentials* credentials = m_locator->credentials();
    if (credentials)
        credentials->setParent(this);
    replaceLocator(new ServiceLocator(url, credentials, this));
    // Without query and user parts: a token may ride in either.
    qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO
                                << QUrl(url).adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toString();
    emit urlChanged();
}

void QmlServiceLocator::replaceLocator(ServiceLocator* replacement)
{
    ServiceLocator* old = m_locator;
    m_locator = replacement;
    attachRtObject(m_locator);
    connectLocator(m_locator);
    retireLocator(old);
}

#include "moc_QmlServiceLocator.cpp"
