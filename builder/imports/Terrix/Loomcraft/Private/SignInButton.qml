import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import Terrix.Velkit 1.0

import "SignInLook.js" as SignInLook

// Signs the builder's portal in or out. Off line it signs out but does not
// sign in.
Button {
    id: button

    property QtObject portal: null
    readonly property bool isSignedIn: portal ? portal.signedIn : false
    readonly property string username: portal && portal.user && portal.user.username ? portal.user.username : ""
    property bool isOnline: Velkit.network.isOnline

    text: isSignedIn ? qsTr("Sign out") : qsTr("Sign in")
    tooltip: isSignedIn ? qsTr("Sign out %1").arg(username) : qsTr("Sign in to Terrix Online")
    enabled: isOnline || isSignedIn

    onClicked: {
        if (!portal) {
            console.error("portal not set");
            return;
        }
        if (isSignedIn) {
            portal.signOut();
        } else {
            console.log("portal.signIn()", portal);
            portal.signIn();
        }
    }

    style: ButtonStyle {
        padding {
            left: 10 * Velkit.displayScaleFactor
            right: 10 * Velkit.displayScaleFactor
        }

        label: Text {
            objectName: "signInLabel"
            text: control.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font {
                pointSize: 13
                capitalization: Font.AllUppercase
            }
            color: SignInLook.labelColor(control.isSignedIn, control.enabled)
        }

        background: Rectangle {
            objectName: "signInBackground"
            implicitWidth: 110
            radius: 4
            color: SignInLook.backgroundColor(control.isSignedIn, control.hovered || control.pressed)
            border {
                width: SignInLook.border(control.isSignedIn, control.activeFocus).width
                color: SignInLook.border(control.isSignedIn, control.activeFocus).color
            }
        }
    }
}
