#pragma once

#include "core/QmlObject.h"

#include "tasks/LocatorSettings.h"

// The options a local locator opens its file with, as a value: changing one
// reaches no locator until it is written to a local locator's settings,
// which takes a copy.
class QmlLocatorSettings : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(bool preloadDictionaries READ preloadDictionaries WRITE setPreloadDictionaries NOTIFY
            preloadDictionariesChanged)
    Q_PROPERTY(bool cacheRelations READ cacheRelations WRITE setCacheRelations NOTIFY cacheRelationsChanged)
    Q_PROPERTY(bool excludeRedundantRelations READ excludeRedundantRelations WRITE setExcludeRedundantRelations NOTIFY
            excludeRedundantRelationsChanged)
    Q_PROPERTY(int memoryLimit READ memoryLimit WRITE setMemoryLimit NOTIFY memoryLimitChanged)

public:
    explicit QmlLocatorSettings(QObject* parent = nullptr);
    QmlLocatorSettings(const VexaRuntimeQt::LocatorSettings& settings, QObject* parent);
    ~QmlLocatorSettings() override;

    const VexaRuntimeQt::LocatorSettings& rtSettings() const { return m_settings; }

    bool preloadDictionaries() const;
    void setPreloadDictionaries(bool preload);
    bool cacheRelations() const;
    void setCacheRelations(bool cache);
    bool excludeRedundantRelations() const;
    void setExcludeRedundantRelations(bool exclude);
    int memoryLimit() const;
    // Megabytes; 0 or less is refused with a warning and the held limit
    // stays.
    void setMemoryLimit(int megabytes);

signals:
    void preloadDictionariesChanged();
    void cacheRelationsChanged();
    void excludeRedundantRelationsChanged();
    void memoryLimitChanged();

private:
    VexaRuntimeQt::LocatorSettings m_settings;
};
