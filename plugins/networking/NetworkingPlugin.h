#pragma once

#include <QQmlExtensionPlugin>

class QJSEngine;
class QQmlEngine;

namespace VelkitNetworking {

// Entry of the QML module Terrix.Velkit.Networking.
class NetworkingPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QQmlExtensionInterface")

public:
    void registerTypes(const char* uri) override;

    static QObject* networkingProvider(QQmlEngine* engine, QJSEngine* scriptEngine);
};

} // namespace VelkitNetworking
