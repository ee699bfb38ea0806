#pragma once

#include "portal/QmlPortalForms.h"
#include "portal/QmlPortalRestValue.h"

#include "portal/PortalResourceInfo.h"

// Its properties: X(QML type, getter, setter, form); keys and defaults are
// those of the public accessor of the same name.
#define TF_QML_PORTAL_RESOURCE_INFO_PROPERTIES(X)                                                                      \
    X(QDateTime, created, setCreated, DateTime)                                                                        \
    X(QString, key, setKey, Same)                                                                                      \
    X(QString, size, setSize, CountText)

// One resource file of the portal. Its size is a 64-bit count, as text.
class QmlPortalResourceInfo : public QmlPortalRestValue
{
    Q_OBJECT
    Q_PROPERTY(QDateTime created READ created WRITE setCreated NOTIFY createdChanged)
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(QString size READ size WRITE setSize NOTIFY sizeChanged)

public:
    explicit QmlPortalResourceInfo(const VexaRuntimeQt::PortalResourceInfo& value, QObject* parent = nullptr);
    ~QmlPortalResourceInfo() override;

    VexaRuntimeQt::PortalRestValue& restValue() override { return m_value; }
    const VexaRuntimeQt::PortalRestValue& restValue() const override { return m_value; }
    const VexaRuntimeQt::PortalResourceInfo& value() const { return m_value; }

    TF_QML_PORTAL_RESOURCE_INFO_PROPERTIES(TF_QML_PORTAL_PROPERTY_DECLARE)

signals:
    void createdChanged();
    void keyChanged();
    void sizeChanged();

private:
    VexaRuntimeQt::PortalResourceInfo m_value;
};
