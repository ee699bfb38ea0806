#pragma once

#include "portal/QmlPortalForms.h"
#include "portal/QmlPortalRestValue.h"

#include "portal/PortalShareItemParameters.h"

// Its properties: X(QML type, getter, setter, form); keys and defaults are
// those of the public accessor of the same name.
#define TF_QML_PORTAL_SHARE_ITEM_PARAMETERS_PROPERTIES(X)                                                              \
    X(bool, everyone, setEveryone, Same)                                                                               \
    X(QStringList, groups, setGroups, Same)                                                                            \
    X(bool, org, setOrg, Same)

// With whom an item is shared: everyone, the organisation, groups by id.
class QmlPortalShareItemParameters : public QmlPortalRestValue
{
    Q_OBJECT
    Q_PROPERTY(bool everyone READ everyone WRITE setEveryone NOTIFY everyoneChanged)
    Q_PROPERTY(QStringList groups READ groups WRITE setGroups NOTIFY groupsChanged)
    Q_PROPERTY(bool org READ org WRITE setOrg NOTIFY orgChanged)

public:
    explicit QmlPortalShareItemParameters(QObject* parent = nullptr);
    ~QmlPortalShareItemParameters() override;

    VexaRuntimeQt::PortalRestValue& restValue() override { return m_value; }
    const VexaRuntimeQt::PortalRestValue& restValue() const override { return m_value; }
    const VexaRuntimeQt::PortalShareItemParameters& value() const { return m_value; }

    TF_QML_PORTAL_SHARE_ITEM_PARAMETERS_PROPERTIES(TF_QML_PORTAL_PROPERTY_DECLARE)

signals:
    void everyoneChanged();
    void groupsChanged();
    void orgChanged();

private:
    VexaRuntimeQt::PortalShareItemParameters m_value;
};
