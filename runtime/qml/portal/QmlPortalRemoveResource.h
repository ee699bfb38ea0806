/*
 * Declares the QML task that removes a resource and reports the result as success, which is read
 * from the request it holds.
 */
#pragma once

#include "portal/QmlPortalTask.h"

#include "portal/PortalRemoveResource.h"

// Removes a portal resource by its key.
class QmlPortalRemoveResource : public QmlPortalTask
{
    Q_OBJECT
    Q_PROPERTY(bool success READ success WRITE setSuccess NOTIFY successChanged)

public:
    explicit QmlPortalRemoveResource(QObject* parent = nullptr);
    ~QmlPortalRemoveResource() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    bool success() const;
    void setSuccess(bool value);

    Q_INVOKABLE void removeResource(const QString& key);

signals:
    void successChanged();

protected:
    void emitAllChanged() override;

private:
    // A child QObject, freed with this wrapper; portalTask() lends out the same pointer.
    VexaRuntimeQt::PortalRemoveResource* m_request;
};
