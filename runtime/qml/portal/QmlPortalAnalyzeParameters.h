#pragma once

#include "portal/QmlPortalForms.h"
#include "portal/QmlPortalRestValue.h"

#include "portal/PortalAnalyzeParameters.h"

// Its properties: X(QML type, getter, setter, form); keys and defaults are
// those of the public accessor of the same name.
#define TF_QML_PORTAL_ANALYZE_PARAMETERS_PROPERTIES(X)                                                                 \
    X(QmlEnums::PortalFileType, fileType, setFileType, FileType)                                                       \
    X(QString, itemId, setItemId, Same)

// The uploaded item to analyse before publishing and its file type.
class QmlPortalAnalyzeParameters : public QmlPortalRestValue
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::PortalFileType fileType READ fileType WRITE setFileType NOTIFY fileTypeChanged)
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY itemIdChanged)

public:
    explicit QmlPortalAnalyzeParameters(QObject* parent = nullptr);
    ~QmlPortalAnalyzeParameters() override;

    VexaRuntimeQt::PortalRestValue& restValue() override { return m_value; }
    const VexaRuntimeQt::PortalRestValue& restValue() const override { return m_value; }
    const VexaRuntimeQt::PortalAnalyzeParameters& value() const { return m_value; }

    TF_QML_PORTAL_ANALYZE_PARAMETERS_PROPERTIES(TF_QML_PORTAL_PROPERTY_DECLARE)

signals:
    void fileTypeChanged();
    void itemIdChanged();

private:
    VexaRuntimeQt::PortalAnalyzeParameters m_value;
};
