#pragma once

#include "portal/QmlPortalForms.h"
#include "portal/QmlPortalRestValue.h"

#include "portal/PortalAddResourceParameters.h"

// Its properties: X(QML type, getter, setter, form); keys and defaults are
// those of the public accessor of the same name.
#define TF_QML_PORTAL_ADD_RESOURCE_PARAMETERS_PROPERTIES(X)                                                            \
    X(QString, file, setFile, Same)                                                                                    \
    X(QUrl, fileContentPath, setFileContentPath, AttachmentPath)                                                       \
    X(QString, fileContentText, setFileContentText, Same)                                                              \
    X(QString, key, setKey, Same)                                                                                      \
    X(QString, text, setText, Same)

// A resource to add to the portal: its name, key and text, or a file that
// goes with it as an attachment. A JSON write leaves the attachment as it
// is, so it signals only the properties the JSON holds.
class QmlPortalAddResourceParameters : public QmlPortalRestValue
{
    Q_OBJECT
    Q_PROPERTY(QString file READ file WRITE setFile NOTIFY fileChanged)
    Q_PROPERTY(QUrl fileContentPath READ fileContentPath WRITE setFileContentPath NOTIFY fileContentPathChanged)
    Q_PROPERTY(QString fileContentText READ fileContentText WRITE setFileContentText NOTIFY fileContentTextChanged)
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit QmlPortalAddResourceParameters(QObject* parent = nullptr);
    ~QmlPortalAddResourceParameters() override;

    VexaRuntimeQt::PortalRestValue& restValue() override { return m_value; }
    const VexaRuntimeQt::PortalRestValue& restValue() const override { return m_value; }
    const VexaRuntimeQt::PortalAddResourceParameters& value() const { return m_value; }

    TF_QML_PORTAL_ADD_RESOURCE_PARAMETERS_PROPERTIES(TF_QML_PORTAL_PROPERTY_DECLARE)

signals:
    void fileChanged();
    void fileContentPathChanged();
    void fileContentTextChanged();
    void keyChanged();
    void textChanged();

protected:
    void emitValueChanged() override;

private:
    VexaRuntimeQt::PortalAddResourceParameters m_value;
};
