#pragma once

// The steps every portal request operation shares: the portal check, the
// busy check and sending a request below the portal's URL.

#include "portal/PortalRestValue.h"

#include <QString>

#include <initializer_list>

namespace VexaRuntimeQt {

class PortalItemInfo;
class PortalTask;

// True when the task has a portal with a URL; otherwise the task fails with
// "Invalid Portal".
bool portal_task_has_portal(PortalTask& task);

// True while the task's request is in flight.
bool portal_task_is_busy(const PortalTask& task);

// The user name the task's portal signed in as; empty without one.
QString portal_task_username(const PortalTask& task);

// The item's owner, else the signed-in user's name; empty when neither.
QString portal_item_owner(const PortalTask& task, const PortalItemInfo& item);

// True when every non-empty part (owner, folder, item id, group id, user
// name, resource key) stays one path segment even once a server decodes it:
// none holds "/", "\\", "?" or "#" or is "." or "..". Otherwise the task
// fails with "Invalid Parameter" and nothing is sent. Encoding alone would
// send "..%2Fx" to a server that may decode it into another end point. An
// item thumbnail lives below "thumbnail/" by convention: it is checked
// with portal_thumbnail_name_ok(name, true) instead.
bool portal_task_parts_ok(PortalTask& task, std::initializer_list<QString> parts);
bool portal_task_thumbnail_ok(PortalTask& task, const QString& thumbnail);

// The reply's "success" (true when absent); false after a failure, whose
// error reply has no such key.
bool portal_task_succeeded(const PortalTask& task);
void portal_task_set_success(PortalTask& task, bool success);

// Sends `parameters` with "f" = "json" to `path` below the portal's URL. An
// empty path is one the path builder refused (an id that names another end
// point, such as ".."): the task then fails with "Invalid Parameter" and
// nothing is sent.
void portal_task_send(PortalTask& task, int method, const QString& path, PortalRestValue parameters);

// A GET of `path` without parameters, for a file rather than JSON; an empty
// path as above.
void portal_task_send_raw(PortalTask& task, const QString& path);

} // namespace VexaRuntimeQt
