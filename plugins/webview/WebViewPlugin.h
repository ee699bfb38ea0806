#pragma once

#include <QQmlExtensionPlugin>

namespace VelkitWebView {

// Entry of the QML module Terrix.Velkit.WebView: Qt WebView's web view and
// its load request under the framework's module name.
class WebViewPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QQmlExtensionInterface")

public:
    void registerTypes(const char* uri) override;
    void initializeEngine(QQmlEngine* engine, const char* uri) override;
};

} // namespace VelkitWebView
