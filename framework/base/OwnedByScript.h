#pragma once

#include <QQmlEngine>

// Marks an object made for QML as owned by the script engine, so its garbage
// collector frees it; returns the object for chaining.
template <typename T>
T* ownedByScript(T* object)
{
    if (object)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    return object;
}
