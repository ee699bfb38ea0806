#pragma once

#include <QQmlExtensionPlugin>

// Entry of the QML module Terrix.Velkit.Desktop.
class VelkitDesktopPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QQmlExtensionInterface")

public:
    void initializeEngine(QQmlEngine* engine, const char* uri) override;
    void registerTypes(const char* uri) override;
};
