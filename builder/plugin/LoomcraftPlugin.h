#pragma once

#include <QQmlExtensionPlugin>

class QJSEngine;
class QQmlEngine;

// Entry of the QML module Terrix.Loomcraft: registers the app builder's
// types and its singleton, and prepares every engine that imports the module
// with the embedded module Terrix.Loomcraft.Private and the translations.
class LoomcraftPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QQmlExtensionInterface")

public:
    void registerTypes(const char* uri) override;
    void initializeEngine(QQmlEngine* engine, const char* uri) override;

    static QObject* loomcraftProvider(QQmlEngine* engine, QJSEngine* scriptEngine);
};
