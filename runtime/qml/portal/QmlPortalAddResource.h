/*
 * Declares the QML side of one add-resource request, keeping a single request object for its whole
 * life and giving the base class access to it through portalTask().
 */
#pragma once

#include "portal/QmlPortalTask.h"

#include "portal/PortalAddResource.h"

class QmlPortalAddResourceParameters;

// Adds a resource (a text or an uploaded file) to the portal.
class QmlPortalAddResource : public QmlPortalTask
{
    Q_OBJECT
    Q_PROPERTY(bool success READ success WRITE setSuccess NOTIFY successChanged)

public:
    explicit QmlPortalAddResource(QObject* parent = nullptr);
    ~QmlPortalAddResource() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    bool success() const;
    void setSuccess(bool value);

    Q_INVOKABLE void addResource(QmlPortalAddResourceParameters* parameters);

signals:
    void successChanged();

protected:
    // A property added to this class needs its signal in this override too, or bindings to it stay
    // stale when everything is announced at once.
    void emitAllChanged() override;

private:
    VexaRuntimeQt::PortalAddResource* m_request;
};
