/*
 * Declares the plugin class through which the QML engine registers the module's types and obtains
 * its singleton from a provider function.
 */
#pragma once

#include <QQmlExtensionPlugin>

class QJSEngine;
class QQmlEngine;

// Entry of the QML module Terrix.Velkit.Multimedia.
class VelkitMultimediaPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QQmlExtensionInterface")

public:
    void registerTypes(const char* uri) override;

    static QObject* velkitMultimediaProvider(QQmlEngine* engine, QJSEngine* scriptEngine);
};
