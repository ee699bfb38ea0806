import QtQuick 2.9
import QtQuick.Controls 1.4
import Terrix.Velkit 1.0

import "../Controls"
import "PortalUrl.js" as PortalUrl

// The portal's OAuth2 page in a web view. With the out-of-band redirect the
// portal ends on a page whose title carries the result: "SUCCESS code=" and
// the authorization code, or "Denied error=access_denied". A page that does
// not load (a name not found, a refused connection, a certificate the
// program does not trust) gives way to the program's own message, naming
// the portal's address and the reason, with a retry and a way back. A web
// view that cannot start at all (its engine refuses its sandbox as root, the
// engine is not installed, its page process ended) is said in one sentence
// with what to do, and the built-in user-name form is offered on the spot.
Item {
    id: oauthView

    property string authorizationUrl
    property bool hideCancel: false
    // Only pages of the portal's own host may hand over a code.
    property string portalUrl
    property color busyColor: "#0079C1"
    property string fontFamily
    readonly property string kSuccessPrefix: "SUCCESS code="
    readonly property alias webView: webViewLoader.item
    // The result already reported: a title seen both on its own change and
    // at the end of the load must not sign in or cancel twice.
    property string handledTitle
    // Why the page did not load; empty while it loads or has loaded.
    property string loadError
    // Why the web view cannot show any page; empty while it can.
    property string startError
    // Only a page process that ended can be tried again.
    property bool startRetryable: false
    readonly property int kLoadFailedStatus: 3
    // The web view's file, compiled here so that a web view that cannot be
    // made says why (its type refused, its module missing).
    readonly property var webViewComponent: Qt.createComponent("OAuthWebView.qml")

    signal accepted(string authorizationCode)
    signal rejected()
    // The user takes the program's own user-name and password form instead.
    signal builtInRequested()

    // The sentence for a web view that cannot start: why, and what to do.
    function startFailure(componentError) {
        console.warn("The sign-in web view cannot start:", componentError);
        if (componentError.indexOf("QTWEBENGINE_DISABLE_SANDBOX") >= 0)
            return qsTr("The portal's sign-in page cannot be shown because its web view does not start as root; start the program with QTWEBENGINE_DISABLE_SANDBOX=1, or sign in with a user name and password here.");
        return qsTr("The portal's sign-in page cannot be shown because the web view (Qt WebEngine) is not available; sign in with a user name and password here.");
    }

    function pageProcessEnded(status, exitCode) {
        console.warn("The sign-in page's process ended:", status, exitCode);
        startRetryable = true;
        startError = qsTr("The portal's sign-in page stopped because its web view's process ended; try again, or sign in with a user name and password here.");
    }

    onAuthorizationUrlChanged: {
        loadError = "";
        handledTitle = "";
    }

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

    function loadChecked(loadRequest) {
        if (loadRequest && loadRequest.status === kLoadFailedStatus) {
            loadError = failureReason(String(loadRequest.errorString || ""));
            console.warn("Sign-in page not loaded:", portalUrl, loadRequest.errorString);
        } else if (loadRequest && loadRequest.status === 0) {
            loadError = "";
        }
        titleChecked();
    }

    // The reason in plain words, and the engine's own code after it.
    function failureReason(errorString) {
        var reason = /NAME_NOT_RESOLVED|HostNotFound/i.test(errorString)
                ? qsTr("The portal's name was not found.")
                : /CONNECTION_REFUSED|ConnectionRefused/i.test(errorString)
                ? qsTr("The portal refused the connection.")
                : /CERT|SSL/i.test(errorString)
                ? qsTr("The portal's certificate is not trusted.")
                : qsTr("The page did not load.");
        return errorString ? reason + " (" + errorString + ")" : reason;
    }

    function retry() {
        loadError = "";
        handledTitle = "";
        if (startRetryable) {
            startError = "";
            startRetryable = false;
        }
        webView.reload();
    }

    // A title as the log may hold it: the code of a result page left out, and
    // the query of an address shown as the title while its page loads (the
    // approval page's address holds the code too).
    function loggableTitle(title) {
        if (title.indexOf(kSuccessPrefix) >= 0)
            return kSuccessPrefix + "…";
        var query = title.search(/[?#]/);
        return query >= 0 && /^[a-z][a-z0-9+.-]*:/i.test(title) ? title.slice(0, query) + "?…" : title;
    }

    function titleChecked() {
        var title = String(webView.title || "");
        var code = codeOf(title, webView.url);
        console.log("webView.title", loggableTitle(title));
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
        active: oauthView.webViewComponent.status === Component.Ready
        sourceComponent: active ? oauthView.webViewComponent : null
        visible: oauthView.loadError === "" && oauthView.startError === ""
        onLoaded: item.url = Qt.binding(function () {
            return oauthView.authorizationUrl + "&hidecancel=" + (oauthView.hideCancel ? "true" : "false");
        })
    }

    Component.onCompleted: {
        if (webViewComponent.status === Component.Error)
            startError = startFailure(webViewComponent.errorString());
    }

    Connections {
        target: webViewLoader.item

        function onLoadingChanged(loadRequest) {
            oauthView.loadChecked(loadRequest);
        }

        function onTitleChanged() {
            oauthView.titleChecked();
        }

        function onPageProcessEnded(status, exitCode) {
            oauthView.pageProcessEnded(status, exitCode);
        }
    }

    // A column, not a layout: its texts wrap at the width they are given,
    // and a layout would arrange itself again for every height that brings.
    Column {
        objectName: "loadErrorPanel"
        anchors {
            left: parent.left
            right: parent.right
            verticalCenter: parent.verticalCenter
            margins: 20 * Velkit.displayScaleFactor
        }
        spacing: 15 * Velkit.displayScaleFactor
        visible: oauthView.loadError !== "" || oauthView.startError !== ""

        AppText {
            objectName: "loadErrorTitle"
            width: parent.width
            text: oauthView.startError !== "" ? oauthView.startError
                : qsTr("The sign-in page of %1 could not be loaded.").arg(oauthView.portalUrl)
            textFormat: Text.PlainText
            color: "#a80000"
            font.bold: true
            font.pointSize: 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }

        AppText {
            objectName: "loadErrorText"
            width: parent.width
            visible: oauthView.startError === ""
            text: oauthView.loadError
                + (oauthView.loadError !== "" ? "\n" + qsTr("Check the portal's address in the portal settings (the gear above), or pick another portal there.") : "")
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 20 * Velkit.displayScaleFactor

            StyledButton {
                objectName: "loadBackButton"
                fontFamily: oauthView.fontFamily
                text: qsTr("Back")
                onClicked: oauthView.rejected()
            }

            StyledButton {
                objectName: "loadRetryButton"
                fontFamily: oauthView.fontFamily
                visible: oauthView.startError === "" || oauthView.startRetryable
                text: qsTr("Try Again")
                onClicked: oauthView.retry()
            }
        }

        StyledButton {
            objectName: "builtInSignInButton"
            fontFamily: oauthView.fontFamily
            anchors.horizontalCenter: parent.horizontalCenter
            visible: oauthView.startError !== ""
            text: qsTr("Sign In With User Name")
            onClicked: oauthView.builtInRequested()
        }
    }

    ColorBusyIndicator {
        anchors.centerIn: parent
        backgroundColor: oauthView.busyColor
        running: webView !== null && webView.loadProgress > 0 && webView.loadProgress < 100 && oauthView.loadError === ""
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
