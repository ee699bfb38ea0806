import QtQuick 2.9
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

// One known portal on the settings page: its kind, optionally its sign-in
// method, its name and its address under it (two portals may well carry the
// same name). Only the current row of a portal the user added can be
// removed: the first row is the built-in portal, which stays in the list
// although its address shows like any other's. By keyboard each row is a
// Tab stop, ringed while it has the focus; Enter, Return or Space picks it.
Item {
    id: row

    property bool current: false
    property bool showAuthentication: false
    property string fontFamily
    readonly property bool showsAddress: String(model.url || "") !== ""
    readonly property bool builtIn: index === 0
    readonly property bool removable: current && !builtIn

    signal picked()
    signal pickedAndClosed()
    signal removeClicked()

    height: rowLayout.height
    activeFocusOnTab: true

    function keyPicked(event) {
        if (event.isAutoRepeat) {
            event.accepted = false;
            return;
        }
        row.picked();
    }

    Keys.onReturnPressed: keyPicked(event)
    Keys.onEnterPressed: keyPicked(event)
    Keys.onSpacePressed: keyPicked(event)

    // Under the row's controls: a click anywhere on the row but the remove
    // button picks the portal.
    MouseArea {
        objectName: "rowMouseArea"
        anchors.fill: parent
        onClicked: row.picked()
        onDoubleClicked: row.pickedAndClosed()
        onPressAndHold: Qt.openUrlExternally(model.url)
    }

    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        color: "transparent"
        radius: 2
        border.width: 2
        border.color: "#0079C1"
        visible: row.activeFocus
    }

    RowLayout {
        id: rowLayout

        width: parent.width
        spacing: 5 * Velkit.displayScaleFactor

        Image {
            objectName: "kindIcon"
            Layout.preferredWidth: 30 * Velkit.displayScaleFactor
            Layout.preferredHeight: 30 * Velkit.displayScaleFactor
            fillMode: Image.PreserveAspectFit
            source: model.isPortal ? "images/portal.png" : "images/online.png"
        }

        Image {
            objectName: "methodIcon"
            Layout.preferredWidth: 30 * Velkit.displayScaleFactor
            Layout.preferredHeight: 30 * Velkit.displayScaleFactor
            fillMode: Image.PreserveAspectFit
            visible: row.showAuthentication
            source: model.supportsOAuth ? "images/oauth.png" : "images/builtin.png"
        }

        // The name and address column takes its height from its texts,
        // wrapped at the width the row gives it.
        ColumnLayout {
            id: nameColumn

            Layout.fillWidth: true
            spacing: 0

            Text {
                objectName: "nameText"
                Layout.fillWidth: true
                text: model.name
                textFormat: Text.PlainText
                font.pointSize: 14
                font.bold: row.current
                font.family: row.fontFamily
                color: "black"
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }

            RowLayout {
                objectName: "addressLine"
                Layout.fillWidth: true
                visible: row.showsAddress

                Image {
                    Layout.preferredWidth: 15 * Velkit.displayScaleFactor
                    Layout.preferredHeight: 15 * Velkit.displayScaleFactor
                    source: "images/security_unlock.png"
                    visible: model.ignoreSslErrors
                }

                Text {
                    Layout.fillWidth: true
                    text: model.url
                    textFormat: Text.PlainText
                    font.pointSize: 12
                    font.family: row.fontFamily
                    color: "#4c4c4c"
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }
            }
        }

        ImageButton {
            objectName: "removeButton"
            Layout.preferredWidth: 20 * Velkit.displayScaleFactor
            Layout.preferredHeight: 20 * Velkit.displayScaleFactor
            source: "images/trash_bin.png"
            visible: row.removable
            activeFocusOnTab: true
            onClicked: row.removeClicked()
        }
    }
}
