#pragma once

#include <QJSValue>
#include <QVariant>

// A value from QML as plain data: a JavaScript array or object arrives as a
// QJSValue inside the QVariant.
inline QVariant unwrapped(const QVariant& value)
{
    if (value.userType() == qMetaTypeId<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}
