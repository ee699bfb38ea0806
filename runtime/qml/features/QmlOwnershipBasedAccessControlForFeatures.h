#pragma once

#include "core/QmlObject.h"

#include "features/OwnershipBasedAccessControlForFeatures.h"

// Whether users may change or delete the features others created. A json
// assignment fills it without a signal; reading json is not supported.
class QmlOwnershipBasedAccessControlForFeatures : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(bool isAllowOthersToDelete READ isAllowOthersToDelete CONSTANT)
    Q_PROPERTY(bool isAllowOthersToUpdate READ isAllowOthersToUpdate CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlOwnershipBasedAccessControlForFeatures(QObject* parent = nullptr);
    QmlOwnershipBasedAccessControlForFeatures(
        const VexaRuntimeQt::OwnershipBasedAccessControlForFeatures& control, QObject* parent);
    ~QmlOwnershipBasedAccessControlForFeatures() override;

    void setJson(const QVariantMap& json) override;

    bool isAllowOthersToDelete() const { return m_control.isAllowOthersToDelete(); }
    bool isAllowOthersToUpdate() const { return m_control.isAllowOthersToUpdate(); }

private:
    VexaRuntimeQt::OwnershipBasedAccessControlForFeatures m_control;
};
