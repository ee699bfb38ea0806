#include "routing/QmlServiceLocator.h"

#include "core/QmlLogging.h"
#include "tasks/QmlTaskOperation.h"
#include "values/QmlUserCredentials.h"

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

QmlServiceLocator::~QmlServiceLocator()
{
    QmlTaskOperation::deleteTasksNewestFirst<ServiceLocator>(this);
}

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

// Credentials the old locator made for itself move to this wrapper before
// it goes: the new locator uses them, and so may the old one's requests
// still running. Credentials given from QML stay with their owner.
void QmlServiceLocator::setUrl(const QString& url)
{
    UserCredentials* credentials = m_locator->credentials();
    // The locator's own credentials are children of its implementation.
    const QObject* owner = credentials ? credentials->parent() : nullptr;
    if (owner && owner->parent() == m_locator)
        QmlTaskOperation::keepCredentials(credentials, owner, this);
    replaceLocator(m_locator, new ServiceLocator(url, credentials, this));
    // Without query and user parts: a token may ride in either.
    qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO
                                << QUrl(url).adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery).toString();
    emit urlChanged();
}

QmlUserCredentials* QmlServiceLocator::credentials() const
{
    return QmlUserCredentials::create(m_locator->credentials());
}

// The public locator uses the public credentials without copying them: a
// wrapper made in a script without a parent would be collected with its
// credentials while the locator still sends them, so it becomes this
// wrapper's child.
void QmlServiceLocator::setCredentials(QmlUserCredentials* credentials)
{
    if (!credentials) {
        warnNullValue("credentials");
        return;
    }
    if (!credentials->parent())
        credentials->setParent(this);
    replaceLocator(m_locator, new ServiceLocator(m_locator->url(), credentials->userCredentials(), this));
    emit credentialsChanged();
}

#include "moc_QmlServiceLocator.cpp"
