/*
 * Passes reads and writes of the locator options straight to the held LocatorSettings, keeping no
 * second copy of a value. Each setter returns early when the value is already held; otherwise it
 * writes first and emits after, so a handler that reads the property back finds the new value. The
 * memory limit alone has a range check.
 */
#include "routing/QmlLocatorSettings.h"

#include "core/QmlLogging.h"

using VexaRuntimeQt::LocatorSettings;

QmlLocatorSettings::QmlLocatorSettings(QObject* parent)
    : QmlObject(parent)
{ }

QmlLocatorSettings::QmlLocatorSettings(const LocatorSettings& settings, QObject* parent)
    : QmlObject(parent)
    , m_settings(settings)
{ }

QmlLocatorSettings::~QmlLocatorSettings() = default;

bool QmlLocatorSettings::preloadDictionaries() const
{
    return m_settings.preloadDictionaries();
}

void QmlLocatorSettings::setPreloadDictionaries(bool preload)
{
    // An equal value sends no signal, which also ends a loop between two properties that follow
    // each other.
    if (preload == m_settings.preloadDictionaries())
        return;
    m_settings.setPreloadDictionaries(preload);
    emit preloadDictionariesChanged();
}

bool QmlLocatorSettings::cacheRelations() const
{
    return m_settings.cacheRelations();
}

void QmlLocatorSettings::setCacheRelations(bool cache)
{
    if (cache == m_settings.cacheRelations())
        return;
    m_settings.setCacheRelations(cache);
    emit cacheRelationsChanged();
}

bool QmlLocatorSettings::excludeRedundantRelations() const
{
    return m_settings.excludeRedundantRelations();
}

void QmlLocatorSettings::setExcludeRedundantRelations(bool exclude)
{
    if (exclude == m_settings.excludeRedundantRelations())
        return;
    m_settings.setExcludeRedundantRelations(exclude);
    emit excludeRedundantRelationsChanged();
}

int QmlLocatorSettings::memoryLimit() const
{
    return m_settings.memoryLimit();
}

// A budget of no memory would open no locator (and the engine would take
// its default in silence): the caller hears of it and the setting keeps a
// limit that means what it reads.
void QmlLocatorSettings::setMemoryLimit(int megabytes)
{
    // Stands before the equality test, so a bad value is warned about even if it equals the held
    // one. With 256 held, writing 0 logs and leaves 256 without a signal; writing 512 stores it
    // and emits.
    if (megabytes <= 0) {
        qCWarning(qmlGeocodeCategory) << Q_FUNC_INFO
                                      << "The memory limit must be greater than 0 megabytes:" << megabytes;
        return;
    }
    if (megabytes == m_settings.memoryLimit())
        return;
    m_settings.setMemoryLimit(megabytes);
    emit memoryLimitChanged();
}

#include "moc_QmlLocatorSettings.cpp"
