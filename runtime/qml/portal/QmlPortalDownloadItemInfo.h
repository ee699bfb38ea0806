/*
 * Declares the QML side of one item description download, with a result that can be replaced by
 * another item but not cleared.
 */
#pragma once

#include "portal/QmlPortalTask.h"

#include "portal/PortalDownloadItemInfo.h"

class QmlPortalItemInfo;

// Downloads one item's description.
class QmlPortalDownloadItemInfo : public QmlPortalTask
{
    Q_OBJECT
    Q_PROPERTY(QmlPortalItemInfo* itemInfo READ itemInfo WRITE setItemInfo NOTIFY itemInfoChanged)

public:
    explicit QmlPortalDownloadItemInfo(QObject* parent = nullptr);
    ~QmlPortalDownloadItemInfo() override;

    VexaRuntimeQt::PortalTask* portalTask() override { return m_request; }
    const VexaRuntimeQt::PortalTask* portalTask() const override { return m_request; }

    QmlPortalItemInfo* itemInfo() const;
    // Emits itemInfoChanged for any non-null value, with no check for equality, so a handler that
    // writes the property again would loop.
    void setItemInfo(QmlPortalItemInfo* value);

    Q_INVOKABLE void downloadItemInfo(const QString& itemId);

signals:
    void itemInfoChanged();

protected:
    void emitAllChanged() override;

private:
    VexaRuntimeQt::PortalDownloadItemInfo* m_request;
};
