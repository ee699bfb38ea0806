#pragma once

#include <QQmlExtensionPlugin>

// Entry of the QML module Terrix.Velkit.Sensors; installs the module's
// catalogue of the weather quantities' names for the system's language.
class VelkitSensorsPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QQmlExtensionInterface")

public:
    void initializeEngine(QQmlEngine* engine, const char* uri) override;
    void registerTypes(const char* uri) override;
};
