/*
 * Holds the checks made before a portal request, the sending itself and the reading of its
 * outcome. The checks report a problem by failing the task and returning false, so a caller only
 * has to stop. Both send functions end in one helper that fills in the task and executes it.
 */
#include "portal/portal_task_requests.h"

#include "portal/Portal.h"
#include "portal/PortalItemInfo.h"
#include "portal/PortalTask.h"
#include "portal/portal_enumerations.h"
#include "portal/portal_errors.h"
#include "portal/portal_request_url.h"
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_value_texts.h"

namespace VexaRuntimeQt {

bool portal_task_has_portal(PortalTask& task)
{
    if (task.portal() && !task.portal()->url().isEmpty())
        return true;
    task.fail(portal_error(portal_error_invalid_portal));
    return false;
}

bool portal_task_is_busy(const PortalTask& task)
{
    return task.readyState() == PortalReadyStateLoading;
}

QString portal_task_username(const PortalTask& task)
{
    return task.portal() ? task.portal()->user().username() : QString();
}

// An owner named by the item wins over the signed-in user, and the result can still be empty when
// the task has no portal.
QString portal_item_owner(const PortalTask& task, const PortalItemInfo& item)
{
    const QString owner = item.owner();
    return owner.isEmpty() ? portal_task_username(task) : owner;
}

bool portal_task_parts_ok(PortalTask& task, std::initializer_list<QString> parts)
{
    for (const QString& part : parts) {
        // Empty parts pass, so a caller can hand over optional ones unchecked. The first bad part
        // ends the loop, so the task is failed once.
        if (!part.isEmpty() && !portal_thumbnail_name_ok(part)) {
            task.fail(portal_error(portal_error_invalid_parameter));
            return false;
        }
    }
    return true;
}

bool portal_task_thumbnail_ok(PortalTask& task, const QString& thumbnail)
{
    if (thumbnail.isEmpty() || portal_thumbnail_name_ok(thumbnail, true))
        return true;
    task.fail(portal_error(portal_error_invalid_parameter));
    return false;
}

bool portal_task_succeeded(const PortalTask& task)
{
    // An error answer has no "success" entry: it is no success either, also
    // when it was written in as the response.
    return task.readyState() != PortalReadyStateError && !task.responseValue().contains(portal_key::error)
        && task.responseValue().item(portal_key::success).toBool(true);
}

void portal_task_set_success(PortalTask& task, bool success)
{
    task.responseValue().item(portal_key::success).setBool(success);
}

namespace {

// Needs a task whose portal is set, as portal_task_has_portal checks, because the portal is
// dereferenced below. The path is tested first, so a refused request leaves the task's method, URL
// and parameters untouched.
void send(PortalTask& task, int method, const QString& path, const PortalRestValue& parameters)
{
    if (path.isEmpty()) {
        task.fail(portal_error(portal_error_invalid_parameter));
        return;
    }
    task.setRequestMethod(method);
    task.setUrl(task.portal()->url());
    task.setRequestPath(path);
    task.setParameters(parameters);
    task.execute();
}

} // namespace

void portal_task_send(PortalTask& task, int method, const QString& path, PortalRestValue parameters)
{
    // Added here and not in the shared helper, because the raw GET must go out without it.
    parameters.item(portal_key::f).setString(portal_value::json);
    send(task, method, path, parameters);
}

void portal_task_send_raw(PortalTask& task, const QString& path)
{
    send(task, PortalRequestMethodGet, path, PortalRestValue());
}

} // namespace VexaRuntimeQt
