#pragma once

// QML objects made from source text in a test's own engine, for the tests
// of the QML plugins.

#include <QByteArray>
#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

#include <memory>

// What a source made: the object (null when it failed) and the engine's
// errors.
struct QmlMadeObject
{
    std::unique_ptr<QObject> object;
    QString errors;
};

// An engine that finds the plugins in `importPath`.
inline std::unique_ptr<QQmlEngine> makeQmlEngine(const QString& importPath)
{
    auto engine = std::make_unique<QQmlEngine>();
    engine->addImportPath(importPath);
    return engine;
}

inline QmlMadeObject makeQmlObject(QQmlEngine& engine, const QByteArray& source)
{
    QQmlComponent component(&engine);
    component.setData(source, QUrl());
    QmlMadeObject made;
    made.object.reset(component.create());
    made.errors = component.errorString();
    return made;
}
