#pragma once

#include <QQmlExtensionPlugin>

class QQmlEngine;

// Entry of the QML module Terrix.Velkit.Runtime: registers the runtime's
// types once per process, and sets up every engine that imports the module
// (logging switch, the embedded sub-modules' import path, translations, the
// image provider).
class VelkitRuntimePlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QQmlExtensionInterface")

public:
    void registerTypes(const char* uri) override;
    void initializeEngine(QQmlEngine* engine, const char* uri) override;
};
