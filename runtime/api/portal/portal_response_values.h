#pragma once

// Response hooks that turn a reply's JSON into value classes with the URLs
// they derive from the task's portal, written back in place.

#include "portal/Portal.h"
#include "portal/PortalTask.h"

#include <QString>
#include <QVariantList>

namespace VexaRuntimeQt {

// The whole response read as a Value, with its portal applied.
template <typename Value>
void portal_rewrite_response(PortalTask& task)
{
    Value value(task.responseValue());
    value.setPortal(task.portal());
    task.setResponseValue(value);
}

// Each element of the list under `key` read as a Value (an element that is
// no object as an empty one), `prepare` applied, then its portal.
template <typename Value, typename Prepare>
void portal_rewrite_list(PortalTask& task, const QString& key, Prepare prepare)
{
    PortalRestValue& response = task.responseValue();
    QVariantList list = response.item(key).toVariant().toList();
    for (QVariant& element : list) {
        Value value { PortalRestValue(element) };
        prepare(value);
        value.setPortal(task.portal());
        element = value.toMap();
    }
    response.item(key).setValue(list);
}

template <typename Value>
void portal_rewrite_list(PortalTask& task, const QString& key)
{
    portal_rewrite_list<Value>(task, key, [](Value&) {});
}

} // namespace VexaRuntimeQt
