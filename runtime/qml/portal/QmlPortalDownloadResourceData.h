/*
 * Declares the QML side of one resource data download; it has no result property and no
 * emitAllChanged() of its own.
 */
#pragma once

#include "portal/QmlPortalTask.h"

#include "portal/PortalDownloadResourceData.h"

// Downloads one portal resource's data.
class QmlPortalDownloadResourceData : public QmlPortalTask
{
    Q_OBJECT

public:
    explicit QmlPortalDownloadResourceData(QObject* parent = nullptr);
    ~QmlPortalDownloadResourceData() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    // The key has no default, so QML must pass one, unlike the id of a group download.
    Q_INVOKABLE void downloadResourceData(const QString& key);

private:
    VexaRuntimeQt::PortalDownloadResourceData* m_request;
};
