#pragma once

#include "core/QmlObject.h"

#include "features/SyncCapabilities.h"

// The sync capabilities of a feature service, over a copy of its own. The
// service's per-replica flag reads as supportsPerGeodatabaseSync. A json
// write reads the flags it holds into that copy and emits nothing.
class QmlSyncCapabilities : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(bool supportsAsync READ supportsAsync CONSTANT)
    Q_PROPERTY(bool supportsRegisteringExistingData READ supportsRegisteringExistingData CONSTANT)
    Q_PROPERTY(bool supportsSyncDirectionControl READ supportsSyncDirectionControl CONSTANT)
    Q_PROPERTY(bool supportsPerLayerSync READ supportsPerLayerSync CONSTANT)
    Q_PROPERTY(bool supportsPerGeodatabaseSync READ supportsPerGeodatabaseSync CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    QmlSyncCapabilities(const VexaRuntimeQt::SyncCapabilities& capabilities, QObject* parent);
    ~QmlSyncCapabilities() override;

    const VexaRuntimeQt::SyncCapabilities& rtSyncCapabilities() const { return m_capabilities; }
    void setJson(const QVariantMap& json) override;

    bool supportsAsync() const;
    bool supportsRegisteringExistingData() const;
    bool supportsSyncDirectionControl() const;
    bool supportsPerLayerSync() const;
    bool supportsPerGeodatabaseSync() const;

private:
    VexaRuntimeQt::SyncCapabilities m_capabilities;
};
