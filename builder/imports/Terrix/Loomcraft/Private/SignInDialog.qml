import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Dialogs 1.3
import QtWebEngine 1.7
import Terrix.Velkit 1.0

import "SignInTitle.js" as SignInTitle

// The portal's OAuth sign-in page in a browser. The sign-in ends on the
// portal's out-of-band page, whose title carries the authorization code
// ("SUCCESS code=...", accepted) or the denial (rejected); only a page of the
// portal's own scheme, host and port counts. Pressing and holding the banner
// leaves the page at any time (rejected).
Dialog {
    id: dialog

    property alias bannerColor: banner.color
    property url authorizationUrl
    property string authorizationCode: ""

    // Set once the page gave its outcome, so a later title of the same page
    // reports nothing more.
    property bool finished: false
    // The address of the page whose load succeeded last, empty while another
    // loads. The view's own url names the next page as soon as it is asked
    // for, while the title and a late load report may still be the previous
    // page's: the origin is judged on the page the title is from too.
    property url loadedUrl: ""

    modality: Qt.ApplicationModal
    width: 640
    height: 480
    title: qsTr("Sign In")

    function checkPage() {
        if (finished)
            return;
        var title = webView.title;
        // Both the page the load report named and where the view now stands
        // (after any redirect) must be the portal's.
        if (loadedUrl.toString() === "" || !SignInTitle.sameOrigin(loadedUrl, authorizationUrl)
                || !SignInTitle.sameOrigin(webView.url, authorizationUrl))
            return;
        var outcome = SignInTitle.outcome(title);
        if (outcome.result === "accepted") {
            finished = true;
            authorizationCode = outcome.code;
            dialog.accept();
        } else if (outcome.result === "rejected") {
            finished = true;
            dialog.reject();
        }
    }

    contentItem: Rectangle {
        objectName: "signInContent"
        implicitWidth: 500
        implicitHeight: 400
        color: "white"

        Rectangle {
            id: banner

            objectName: "banner"
            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
            }
            height: titleText.paintedHeight + 20 * Velkit.displayScaleFactor
            color: typeof toolConfig !== "undefined" && toolConfig ? toolConfig.bannerColor : "#7213b4"

            Text {
                id: titleText

                anchors {
                    fill: parent
                    leftMargin: 10 * Velkit.displayScaleFactor
                }
                text: dialog.title
                font {
                    pointSize: 22
                    bold: true
                }
                horizontalAlignment: Text.AlignLeft
                verticalAlignment: Text.AlignVCenter
                color: typeof toolConfig !== "undefined" && toolConfig ? toolConfig.bannerTextColor : "white"
            }

            MouseArea {
                objectName: "bannerMouseArea"
                anchors.fill: parent
                onPressAndHold: {
                    dialog.finished = true;
                    dialog.reject();
                }
            }
        }

        WebEngineView {
            id: webView

            objectName: "webView"
            anchors {
                left: parent.left
                right: parent.right
                top: banner.bottom
                bottom: parent.bottom
            }
            url: dialog.authorizationUrl

            Component.onCompleted: console.log("authorizationUrl:", dialog.authorizationUrl)
            // While a page loads, the title is still the previous page's:
            // only a loaded page, or a later title of it, is looked at.
            onLoadingChanged: {
                console.log("webView.title", SignInTitle.loggable(title));
                if (loadRequest.status === WebEngineView.LoadStartedStatus) {
                    dialog.loadedUrl = "";
                } else if (loadRequest.status === WebEngineView.LoadSucceededStatus) {
                    dialog.loadedUrl = loadRequest.url;
                    dialog.checkPage();
                } else {
                    dialog.loadedUrl = "";
                }
            }
            onTitleChanged: {
                if (!loading)
                    dialog.checkPage();
            }
        }

        ProgressBar {
            anchors {
                left: parent.left
                right: parent.right
                bottom: parent.bottom
            }
            height: 5 * Velkit.displayScaleFactor
            minimumValue: 0
            maximumValue: 100
            value: webView.loadProgress
            visible: webView.loading
        }

        BusyIndicator {
            anchors.centerIn: parent
            running: webView.loading
        }
    }
}
