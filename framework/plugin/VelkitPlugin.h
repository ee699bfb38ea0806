#pragma once

#include <QPointer>
#include <QQmlExtensionPlugin>

class QJSEngine;
class QQmlEngine;
class Velkit;

// Entry of the QML module Terrix.Velkit: registers the framework's types,
// prepares every engine that imports the module and hands out the singleton.
class VelkitPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QQmlExtensionInterface")

public:
    void registerTypes(const char* uri) override;
    void initializeEngine(QQmlEngine* engine, const char* uri) override;

    static QObject* velkitProvider(QQmlEngine* engine, QJSEngine* scriptEngine);

private:
    static void initializeNetwork();
};
