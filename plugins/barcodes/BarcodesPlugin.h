#pragma once

#include <QQmlExtensionPlugin>

// Entry of the QML module Terrix.Velkit.Barcodes.
class VelkitBarcodesPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QQmlExtensionInterface")

public:
    void registerTypes(const char* uri) override;
};
