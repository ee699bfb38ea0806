#include "routing/QmlLocalLocator.h"

#include "core/QmlLogging.h"
#include "geometry/QmlScriptOwned.h"
#include "routing/QmlLocatorSettings.h"

#include "files/FileUtility.h"
#include "tasks/LocalLocator.h"

using VexaRuntimeQt::LocalLocator;

QmlLocalLocator::QmlLocalLocator(QObject* parent)
    : QmlLocator(parent)
    , m_locator(new LocalLocator(this))
{
    attachRtObject(m_locator);
    connectLocator(m_locator);
}

QmlLocalLocator::~QmlLocalLocator() = default;

VexaRuntimeQt::Locator* QmlLocalLocator::locator()
{
    return m_locator;
}

const VexaRuntimeQt::Locator* QmlLocalLocator::locator() const
{
    return m_locator;
}

QString QmlLocalLocator::path() const
{
    return m_locator->path();
}

void QmlLocalLocator::setPath(const QString& path)
{
    const QString resolved = FileUtility::resolvedPath(path, true);
    replaceLocator(m_locator, new LocalLocator(resolved, m_locator->settings(), this));
    qCDebug(qmlGeocodeCategory) << Q_FUNC_INFO << resolved << m_locator->path();
    emit pathChanged();
}

QmlLocatorSettings* QmlLocalLocator::settings() const
{
    return qmlScriptOwned(new QmlLocatorSettings(m_locator->settings(), nullptr));
}

void QmlLocalLocator::setSettings(QmlLocatorSettings* settings)
{
    if (!settings) {
        raiseError(QmlEnums::CategoryParameter, QStringLiteral("The locator settings must not be null."));
        return;
    }
    replaceLocator(m_locator, new LocalLocator(m_locator->path(), settings->rtSettings(), this));
    emit settingsChanged();
}

#include "moc_QmlLocalLocator.cpp"
