#pragma once

#include <QByteArray>
#include <QObject>
#include <QQmlEngine>
#include <memory>

// An engine with the built QML modules on its import path, and an object
// made from a QML text in it.
struct QmlObject
{
    explicit QmlObject(const QByteArray& source);

    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QObject> object;
    QString errors;
};
