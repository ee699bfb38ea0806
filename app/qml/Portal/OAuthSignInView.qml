import QtQuick 2.9
import QtQuick.Controls 1.4
import Terrix.Velkit 1.0

import "../Controls"
import "PortalUrl.js" as PortalUrl

// The portal's OAuth2 page in a web view. With the out-of-band redirect the
// portal ends on a page whose title carries the result: "SUCCESS code=" and
// the authorization code, or "Denied error=access_denied".
Item {
    id: oauthView

    property string authorizationUrl
    property bool hideCancel: false
    // Only pages of the portal's own host may hand over a code.
    property string portalUrl
    property color busyColor: "#0079C1"
    readonly property string kSuccessPrefix: "SUCCESS code="
    readonly property alias webView: webViewLoader.item
    // The result already reported: a title seen both on its own change and
    // at the end of the load must not sign in or cancel twice.
    property string handledTitle

    signal accepted(string authorizationCode)
    signal rejected()

    // The code of a result page of the portal, or "" for any other page.
    function codeOf(title, pageUrl) {
        var text = String(title || "");
        if (text.indexOf(kSuccessPrefix) !== 0 || !fromPortal(pageUrl))
            return "";
        return text.slice(kSuccessPrefix.length);
    }

    function fromPortal(pageUrl) {
        var page = PortalUrl.origin(pageUrl);
        var own = PortalUrl.origin(portalUrl);
        return page !== null && own !== null && page.host === own.host;
    }

    function titleChecked() {
        var title = String(webView.title || "");
        var code = codeOf(title, webView.url);
        console.log("webView.title", title.indexOf(kSuccessPrefix) >= 0 ? kSuccessPrefix + "…" : title);
        if (title === handledTitle)
            return;
        if (code !== "") {
            handledTitle = title;
            accepted(code);
        } else if (title === "Denied error=access_denied" && fromPortal(webView.url)) {
            handledTitle = title;
            rejected();
        }
    }

    // The web view's module brings Qt WebEngine, some hundred megabytes of
    // libraries: its file is loaded with this page, not with the program.
    Loader {
        id: webViewLoader

        anchors.fill: parent
        source: "OAuthWebView.qml"
        onLoaded: item.url = Qt.binding(function () {
            return oauthView.authorizationUrl + "&hidecancel=" + (oauthView.hideCancel ? "true" : "false");
        })
    }

    Connections {
        target: webViewLoader.item

        function onLoadingChanged() {
            oauthView.titleChecked();
        }

        function onTitleChanged() {
            oauthView.titleChecked();
        }
    }

    ColorBusyIndicator {
        anchors.centerIn: parent
        backgroundColor: oauthView.busyColor
        running: webView !== null && webView.loadProgress > 0 && webView.loadProgress < 100
        visible: running
    }

    ProgressBar {
        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        height: 5 * Velkit.displayScaleFactor
        minimumValue: 0
        maximumValue: 100
        value: webView ? webView.loadProgress : 0
        visible: webView !== null && webView.loadProgress > 0 && webView.loadProgress < 100
    }
}
