#pragma once

#include "core/QmlObject.h"

#include "features/EditorTrackingInfo.h"

// The editor tracking of a feature service, over a copy of its own. A json
// write reads the flags it holds into that copy and emits nothing.
class QmlEditorTrackingInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(bool enableEditorTracking READ enableEditorTracking CONSTANT)
    Q_PROPERTY(bool enableOwnershipAccessControl READ enableOwnershipAccessControl CONSTANT)
    Q_PROPERTY(bool allowOthersToUpdate READ allowOthersToUpdate CONSTANT)
    Q_PROPERTY(bool allowOthersToDelete READ allowOthersToDelete CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    QmlEditorTrackingInfo(const VexaRuntimeQt::EditorTrackingInfo& info, QObject* parent);
    ~QmlEditorTrackingInfo() override;

    void setJson(const QVariantMap& json) override;

    bool enableEditorTracking() const;
    bool enableOwnershipAccessControl() const;
    bool allowOthersToUpdate() const;
    bool allowOthersToDelete() const;

private:
    VexaRuntimeQt::EditorTrackingInfo m_info;
};
