import QtQuick 2.9
import QtWebView 1.1

// Qt WebView's web view, drawn by Qt WebEngine on desktop Linux. The host
// initialises the web engine before it creates its application object.
WebView {
    id: webView

    // The engine view under Qt WebView's, once it is watched.
    property var engineView: null

    // Qt WebEngine draws the page in a process of its own. When that process
    // ends (a crash, the system killing it) the page is gone and Qt WebView
    // says nothing; the engine's own view, a child item, tells, and this
    // passes it on (status: Qt WebEngine's termination status).
    signal pageProcessEnded(int status, int exitCode)

    function watchEngineView() {
        if (engineView)
            return;
        for (var i = 0; i < children.length; i++) {
            var child = children[i];
            if (child && typeof child.renderProcessTerminated === "function") {
                engineView = child;
                child.renderProcessTerminated.connect(webView.pageProcessEnded);
                return;
            }
        }
    }

    onChildrenChanged: watchEngineView()
    Component.onCompleted: watchEngineView()
}
