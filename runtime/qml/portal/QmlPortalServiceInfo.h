#pragma once

#include "portal/QmlPortalForms.h"
#include "portal/QmlPortalRestValue.h"

#include "portal/PortalServiceInfo.h"

// Its properties: X(QML type, getter, setter, form); keys and defaults are
// those of the public accessor of the same name.
#define TF_QML_PORTAL_SERVICE_INFO_PROPERTIES(X)                                                                       \
    X(QUrl, encodedServiceUrl, setEncodedServiceUrl, Same)                                                             \
    X(QString, jobId, setJobId, Same)                                                                                  \
    X(QString, serviceItemId, setServiceItemId, Same)                                                                  \
    X(QString, serviceType, setServiceType, Same)                                                                      \
    X(QUrl, serviceUrl, setServiceUrl, Same)                                                                           \
    X(int, size, setSize, Same)

// One service that publishing an item created. A whole-value change
// signals its six properties only.
class QmlPortalServiceInfo : public QmlPortalRestValue
{
    Q_OBJECT
    Q_PROPERTY(QUrl encodedServiceUrl READ encodedServiceUrl WRITE setEncodedServiceUrl NOTIFY encodedServiceUrlChanged)
    Q_PROPERTY(QString jobId READ jobId WRITE setJobId NOTIFY jobIdChanged)
    Q_PROPERTY(QString serviceItemId READ serviceItemId WRITE setServiceItemId NOTIFY serviceItemIdChanged)
    Q_PROPERTY(QString serviceType READ serviceType WRITE setServiceType NOTIFY serviceTypeChanged)
    Q_PROPERTY(QUrl serviceUrl READ serviceUrl WRITE setServiceUrl NOTIFY serviceUrlChanged)
    Q_PROPERTY(int size READ size WRITE setSize NOTIFY sizeChanged)

public:
    explicit QmlPortalServiceInfo(const VexaRuntimeQt::PortalServiceInfo& value, QObject* parent = nullptr);
    ~QmlPortalServiceInfo() override;

    VexaRuntimeQt::PortalRestValue& restValue() override { return m_value; }
    const VexaRuntimeQt::PortalRestValue& restValue() const override { return m_value; }
    const VexaRuntimeQt::PortalServiceInfo& value() const { return m_value; }

    TF_QML_PORTAL_SERVICE_INFO_PROPERTIES(TF_QML_PORTAL_PROPERTY_DECLARE)

signals:
    void encodedServiceUrlChanged();
    void jobIdChanged();
    void serviceItemIdChanged();
    void serviceTypeChanged();
    void serviceUrlChanged();
    void sizeChanged();

protected:
    void emitValueChanged() override;

private:
    VexaRuntimeQt::PortalServiceInfo m_value;
};
