#pragma once

#include <QQmlEngine>

// Values handed to scripts belong to the script engine: no parent, collected
// when no script holds them.
template <typename T>
T* qmlScriptOwned(T* object)
{
    if (object)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    return object;
}
