#include "WebViewPlugin.h"
#include "WebEngineSandbox.h"
#include "WebEngineTrust.h"

#include <QDebug>
#include <QMetaObject>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>

// Qt WebView declares its load request in a header it does not install; the
// class's meta object is all the registration needs, and the library
// exports it under its C++ name.
extern const QMetaObject qtWebViewLoadRequestMetaObject __asm__("_ZN24QQuickWebViewLoadRequest16staticMetaObjectE");

namespace VelkitWebView {

void WebViewPlugin::registerTypes(const char* uri)
{
    // Before any web view exists, so before the web engine starts.
    WebEngineTrust::apply();
    // A web view whose engine would end the process at its start is not
    // offered: creating one fails with the reason, and the program goes on.
    if (WebEngineSandbox::refusedHere()) {
        qmlRegisterTypeNotAvailable(uri, 1, 0, "WebView", WebEngineSandbox::reason());
    } else {
        // The component's root object is Qt WebView's own web view.
        qmlRegisterType(QUrl(QStringLiteral("qrc:/Terrix/Velkit/WebView/WebView.qml")), uri, 1, 0, "WebView");
    }
    // Load requests reach signal handlers at any version; naming the type,
    // for its status numbers, takes version 1.1.
    qmlRegisterUncreatableMetaObject(qtWebViewLoadRequestMetaObject, uri, 1, 1, "WebViewLoadRequest",
        QObject::tr("Cannot create separate instance of WebViewLoadRequest"));
}

void WebViewPlugin::initializeEngine(QQmlEngine* engine, const char* uri)
{
    qDebug() << Q_FUNC_INFO << uri;
    QQmlExtensionPlugin::initializeEngine(engine, uri);
}

} // namespace VelkitWebView
