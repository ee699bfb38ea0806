import QtQuick 2.9
import QtQuick.Dialogs 1.2
import QtQuick.Window 2.2
import Terrix.Velkit 1.0

// The sign-in view in a window of its own, for asking for sign-in on top of
// whatever is on screen. The window takes its title from the view and closes
// once the view has reported success or cancellation; handlers of accepted
// and rejected still find it open.
Dialog {
    id: dialog

    property var portal
    property var settings
    property string settingsGroup: "Portal"
    property alias bannerImage: signInView.bannerImage
    property alias bannerColor: signInView.bannerColor
    property alias bannerTextColor: signInView.bannerTextColor
    property alias backgroundColor: signInView.backgroundColor
    readonly property alias signInView: signInView

    title: signInView.title

    contentItem: Item {
        implicitWidth: Math.min(640 * Velkit.displayScaleFactor, 0.95 * Screen.desktopAvailableWidth)
        implicitHeight: Math.min(480 * Velkit.displayScaleFactor, 0.95 * Screen.desktopAvailableHeight)

        PortalSignInView {
            id: signInView

            anchors.fill: parent
            dialogStyle: true
            portal: dialog.portal
            settings: dialog.settings
            settingsGroup: dialog.settingsGroup

            onAccepted: {
                dialog.accepted();
                dialog.close();
            }

            onRejected: {
                dialog.rejected();
                dialog.close();
            }
        }
    }
}
