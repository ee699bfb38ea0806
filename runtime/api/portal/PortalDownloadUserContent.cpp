#include "portal/PortalDownloadUserContent.h"

#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_response_values.h"
#include "portal/portal_task_requests.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_rest_paths.h"

namespace VexaRuntimeQt {

PortalDownloadUserContent::PortalDownloadUserContent(QObject* parent)
    : PortalTask(parent)
{ }

void PortalDownloadUserContent::downloadUserContent(const QString& folderId)
{
    if (!portal_task_has_portal(*this))
        return;
    const QString user = portal_task_username(*this);
    if (user.isEmpty()) {
        fail(portal_error(portal_error_invalid_portal_user));
        return;
    }
    if (portal_task_is_busy(*this)) {
        fail(portal_error(portal_error_request_busy));
        return;
    }
    if (!portal_task_parts_ok(*this, { user, folderId }))
        return;
    reset();
    setReadyState(PortalReadyStateLoading);
    portal_task_send(*this, PortalRequestMethodGet, portal_user_content_path(user, folderId), PortalRestValue());
}

PortalFolderInfo PortalDownloadUserContent::currentFolder() const
{
    return PortalFolderInfo(PortalRestValue(responseValue().item(portal_key::currentFolder).toVariant()));
}

QList<PortalFolderInfo> PortalDownloadUserContent::folders() const
{
    return responseValue().item(portal_key::folders).toFolderInfoList();
}

QList<PortalItemInfo> PortalDownloadUserContent::items() const
{
    return responseValue().item(portal_key::items).toItemInfoList();
}

QString PortalDownloadUserContent::username() const
{
    return responseValue().item(portal_key::username).toString();
}

void PortalDownloadUserContent::setUsername(const QString& username)
{
    responseValue().item(portal_key::username).setString(username);
}

void PortalDownloadUserContent::processResponse()
{
    PortalRestValue& response = responseValue();
    PortalFolderInfo current { PortalRestValue(response.item(portal_key::currentFolder).toVariant()) };
    current.setPortal(portal());
    if (response.contains(portal_key::currentFolder))
        response.item(portal_key::currentFolder).setValue(current.toMap());
    const QString folder_id = current.folderId();
    portal_rewrite_list<PortalItemInfo>(
        *this, portal_key::items, [&folder_id](PortalItemInfo& item) { item.setOwnerFolder(folder_id); });
    portal_rewrite_list<PortalFolderInfo>(*this, portal_key::folders);
}

} // namespace VexaRuntimeQt
