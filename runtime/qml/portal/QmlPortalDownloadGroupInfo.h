/*
 * Declares the QML side of one group download, whose result can be read as an object or replaced
 * from QML.
 */
#pragma once

#include "portal/QmlPortalTask.h"

#include "portal/PortalDownloadGroupInfo.h"

class QmlPortalGroupInfo;

// Downloads one group's description.
class QmlPortalDownloadGroupInfo : public QmlPortalTask
{
    Q_OBJECT
    Q_PROPERTY(QmlPortalGroupInfo* groupInfo READ groupInfo WRITE setGroupInfo NOTIFY groupInfoChanged)

public:
    explicit QmlPortalDownloadGroupInfo(QObject* parent = nullptr);
    ~QmlPortalDownloadGroupInfo() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    QmlPortalGroupInfo* groupInfo() const;
    void setGroupInfo(QmlPortalGroupInfo* value);

    // The default lets QML call this without an argument; the request then receives a null id
    // string.
    Q_INVOKABLE void downloadGroupInfo(const QString& id = QString());

signals:
    void groupInfoChanged();

protected:
    // Announces groupInfo again, so bindings read the property anew and get a fresh wrapper.
    void emitAllChanged() override;

private:
    VexaRuntimeQt::PortalDownloadGroupInfo* m_request;
};
