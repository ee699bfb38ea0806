/*
 * Declares the QML side of one analyze request, whose result is a plain map that QML can also
 * overwrite.
 */
#pragma once

#include "portal/QmlPortalTask.h"

#include "portal/PortalAnalyze.h"

class QmlPortalAnalyzeParameters;

// Analyses an uploaded file for publishing; the answer proposes the
// publish parameters.
class QmlPortalAnalyze : public QmlPortalTask
{
    Q_OBJECT
    Q_PROPERTY(
        QVariantMap publishParameters READ publishParameters WRITE setPublishParameters NOTIFY publishParametersChanged)

public:
    explicit QmlPortalAnalyze(QObject* parent = nullptr);
    ~QmlPortalAnalyze() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    // Returns the map by value: changing a key in the copy leaves the request as it was, so an
    // edited map must be written back through the setter.
    QVariantMap publishParameters() const;
    void setPublishParameters(const QVariantMap& value);

    Q_INVOKABLE void analyze(QmlPortalAnalyzeParameters* parameters);

signals:
    void publishParametersChanged();

protected:
    void emitAllChanged() override;

private:
    VexaRuntimeQt::PortalAnalyze* m_request;
};
