import QtQuick 2.3
import Terrix.Velkit 1.0

// The first page of a user without surveys: the application's colours and
// emblem, and a "Sign In" button while the network is up, or a red notice
// while it is down. It emits signedIn once a user of an organisation has
// signed in.
Rectangle {
    id: startPage

    // Follows the network state live.
    property bool online: Velkit.network.isOnline

    signal signedIn()

    color: app.info.propertyValue("startBackgroundColor", "#e0e0df")

    Image {
        objectName: "overlayImage"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        // Read by the format its name gives, so the first frame does not
        // wait for every image-format plugin to be asked about it.
        source: "image://imagefile/" + app.folder.fileUrl(app.info.propertyValue("startOverlayImage", "images/start-overlay.png"))
    }

    Rectangle {
        objectName: "foregroundTint"
        anchors.fill: parent
        color: app.info.propertyValue("startForegroundColor", "transparent")
    }

    Column {
        anchors {
            left: parent.left
            right: parent.right
            bottom: parent.bottom
            margins: 20 * Velkit.displayScaleFactor
        }
        spacing: 5

        Item {
            width: parent.width
            height: 20
        }

        StartSignInButton {
            id: signInButton

            objectName: "signInButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Sign In")
            textPointSize: 18
            fontFamily: app.fontFamily
            visible: startPage.online

            // A signed-in user is signed out first and asked again.
            onClicked: {
                if (portal.signedIn)
                    portal.signOut();
                portal.signIn(undefined, true);
            }
        }

        Text {
            objectName: "offlineText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            color: "red"
            font.bold: true
            font.pointSize: 20
            font.family: app.fontFamily
            text: qsTr("Please connect to a network to get started")
            visible: !startPage.online
        }
    }

    Connections {
        target: portal

        function onSignedInChanged() {
            if (portal.signedIn && portal.user && portal.user.orgId)
                startPage.signedIn();
        }
    }
}
