import QtQuick 2.9
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import QtQuick.Dialogs 1.2
import Terrix.Velkit 1.0

// A tool-bar button that shows whether the user is signed in to the portal
// and toggles it: signed out, it opens the sign-in dialog; signed in, it
// signs out. Every colour follows the sign-in state.
Button {
    id: button

    property var portal
    readonly property bool isSignedIn: portal ? portal.signedIn : false
    readonly property string username: portal && portal.user && portal.user.username ? portal.user.username : ""
    property Dialog dialog
    // The device's online state, held here so that a test can set it.
    property bool isOnline: Velkit.network.isOnline

    text: isSignedIn ? qsTr("Sign out") : qsTr("Sign in")
    tooltip: isSignedIn ? qsTr("Sign out ") + username : qsTr("Sign in to Terrix Online")
    enabled: isOnline || isSignedIn

    onClicked: {
        if (!portal) {
            console.error("portal not set");
            return;
        }
        if (isSignedIn) {
            portal.signOut();
        } else if (dialog) {
            dialog.open();
        }
    }

    style: ButtonStyle {
        padding {
            left: 10 * Velkit.displayScaleFactor
            right: 10 * Velkit.displayScaleFactor
        }

        label: Text {
            objectName: "label"
            text: control.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pointSize: 13
            font.capitalization: Font.AllUppercase
            color: !control.enabled ? "gray" : control.isSignedIn ? "dimgray" : "white"
        }

        background: Rectangle {
            objectName: "background"
            implicitWidth: 110
            radius: 4
            color: control.hovered || control.pressed ? (control.isSignedIn ? "darkgray" : "#e36b00")
                                                      : (control.isSignedIn ? "lightgray" : "#e98d32")
            border {
                width: control.activeFocus ? 2 : 1
                color: !control.activeFocus ? "transparent" : control.isSignedIn ? "darkgray" : "#e36b00"
            }
        }
    }
}
