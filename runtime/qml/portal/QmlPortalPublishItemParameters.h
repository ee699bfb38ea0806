#pragma once

#include "portal/QmlPortalForms.h"
#include "portal/QmlPortalRestValue.h"

#include "portal/PortalPublishItemParameters.h"

// Its properties: X(QML type, getter, setter, form); keys and defaults are
// those of the public accessor of the same name.
#define TF_QML_PORTAL_PUBLISH_ITEM_PARAMETERS_PROPERTIES(X)                                                            \
    X(QmlEnums::PortalFileType, fileType, setFileType, FileType)                                                       \
    X(QString, itemId, setItemId, Same)                                                                                \
    X(QString, outputType, setOutputType, Same)                                                                        \
    X(QVariantMap, publishParameters, setPublishParameters, Same)

// What to publish from an uploaded item. The publish parameters travel as
// one JSON text, as the publish request sends them.
class QmlPortalPublishItemParameters : public QmlPortalRestValue
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::PortalFileType fileType READ fileType WRITE setFileType NOTIFY fileTypeChanged)
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY itemIdChanged)
    Q_PROPERTY(QString outputType READ outputType WRITE setOutputType NOTIFY outputTypeChanged)
    Q_PROPERTY(
        QVariantMap publishParameters READ publishParameters WRITE setPublishParameters NOTIFY publishParametersChanged)

public:
    explicit QmlPortalPublishItemParameters(QObject* parent = nullptr);
    ~QmlPortalPublishItemParameters() override;

    VexaRuntimeQt::PortalRestValue& restValue() override { return m_value; }
    const VexaRuntimeQt::PortalRestValue& restValue() const override { return m_value; }
    const VexaRuntimeQt::PortalPublishItemParameters& value() const { return m_value; }

    TF_QML_PORTAL_PUBLISH_ITEM_PARAMETERS_PROPERTIES(TF_QML_PORTAL_PROPERTY_DECLARE)

signals:
    void fileTypeChanged();
    void itemIdChanged();
    void publishParametersChanged();
    void outputTypeChanged();

private:
    VexaRuntimeQt::PortalPublishItemParameters m_value;
};
