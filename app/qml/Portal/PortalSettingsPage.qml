import QtQuick 2.9
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../Controls"

// The list of known portals: the user picks the active one, removes added
// ones and adds a new one through the form below the list, which checks that
// the portal is one the application can work with.
Rectangle {
    id: page

    property var portal
    property var portalsList
    property var stackView
    property color bannerColor: "#0079C1"
    property color bannerTextColor: "white"
    property int titlePointSize: 22
    property bool titleBold: true
    property int buttonHeight: 35 * Velkit.displayScaleFactor
    property real minimumVersionMajor: 3
    property real minimumVersionMinor: 7
    readonly property real kMinimumVersion: combineVersionParts(minimumVersionMajor, minimumVersionMinor)
    readonly property string kPortalHelpUrl: "http://doc.terrix.com/en/tallyform/desktop/create-surveys/tallyformwithportal.htm"
    property bool showAuthentication: false
    property string fontFamily
    readonly property alias portalsListView: portalsListView
    readonly property alias addPortalForm: addPortalForm

    signal portalSelected(var portalInfo)

    function combineVersionParts(major, minor) {
        return major + minor / 1000;
    }

    color: "white"

    // Escape leaves the page (the add-portal form, when open, first).
    Keys.onEscapePressed: page.stackView.pop()
    Stack.onStatusChanged: {
        if (Stack.status === Stack.Active)
            page.forceActiveFocus();
    }

    Rectangle {
        id: portalsBanner

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        height: portalsBannerRow.height + 20 * Velkit.displayScaleFactor
        color: page.bannerColor

        RowLayout {
            id: portalsBannerRow

            anchors {
                left: parent.left
                right: parent.right
                verticalCenter: parent.verticalCenter
                margins: 10 * Velkit.displayScaleFactor
            }

            ImageButton {
                objectName: "backButton"
                Layout.preferredWidth: page.buttonHeight
                Layout.preferredHeight: page.buttonHeight
                activeFocusOnTab: true
                focusColor: page.bannerTextColor
                source: "images/back.png"
                onClicked: page.stackView.pop()
            }

            Text {
                Layout.fillWidth: true
                text: qsTr("Portals")
                color: page.bannerTextColor
                horizontalAlignment: Text.AlignHCenter
                font.pointSize: page.titlePointSize
                font.bold: page.titleBold
                font.family: page.fontFamily
            }

            Item {
                Layout.preferredWidth: page.buttonHeight
                Layout.preferredHeight: page.buttonHeight
            }
        }
    }

    ColumnLayout {
        anchors {
            left: parent.left
            right: parent.right
            top: portalsBanner.bottom
            bottom: parent.bottom
            margins: 10 * Velkit.displayScaleFactor
        }

        Text {
            objectName: "heading"
            Layout.fillWidth: true
            text: qsTr("Select your active Terrix Portal")
            font.pointSize: 14
            font.family: page.fontFamily
            color: "#4c4c4c"
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere

            MouseArea {
                anchors.fill: parent
                onPressAndHold: page.showAuthentication = !page.showAuthentication
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: page.bannerColor
        }

        ListView {
            id: portalsListView

            objectName: "portalsListView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: page.portalsList ? page.portalsList.model : null
            spacing: 5 * Velkit.displayScaleFactor
            clip: true
            currentIndex: page.portalsList && page.portal ? page.portalsList.find(page.portal.portalUrl) : -1
            highlight: portalHighlight
            highlightFollowsCurrentItem: false
            delegate: portalRow

            // The binding above only marks the current portal; the page
            // reports a portal only when the user or the add-portal form
            // picks one, never for the current one.
            function pick(index) {
                if (index === currentIndex)
                    return;
                currentIndex = index;
                page.portalSelected(page.portalsList.model.get(index));
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: page.bannerColor
            visible: !addPortalForm.visible
        }

        StyledButton {
            objectName: "showAddPortalButton"
            fontFamily: page.fontFamily
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Add Portal")
            visible: !addPortalForm.visible
            onClicked: addPortalForm.open()
        }

        AddPortalForm {
            id: addPortalForm

            Layout.fillWidth: true
            visible: false
            fontFamily: page.fontFamily
            helpUrl: page.kPortalHelpUrl
            minimumVersion: page.kMinimumVersion
            onClosed: page.forceActiveFocus()
            onPortalChecked: {
                var index = page.portalsList.append(portalInfo);
                portalsListView.pick(index);
                console.log("portalInfo:", JSON.stringify(page.portalsList.model.get(index), undefined, 2));
            }
        }
    }

    ColorBusyIndicator {
        anchors.centerIn: parent
        backgroundColor: page.bannerColor
        running: addPortalForm.busy
        visible: running
    }

    Component {
        id: portalHighlight

        Rectangle {
            width: portalsListView.currentItem ? portalsListView.currentItem.width : 0
            height: portalsListView.currentItem ? portalsListView.currentItem.height : 0
            y: portalsListView.currentItem ? portalsListView.currentItem.y : 0
            color: "darkgrey"
            radius: 2

            Behavior on y {
                SpringAnimation {
                    spring: 3
                    damping: 0.2
                }
            }
        }
    }

    Component {
        id: portalRow

        PortalSettingsRow {
            width: portalsListView.width
            current: ListView.isCurrentItem
            showAuthentication: page.showAuthentication
            fontFamily: page.fontFamily
            onPicked: portalsListView.pick(index)
            onPickedAndClosed: {
                portalsListView.pick(index);
                page.stackView.pop();
            }
            onRemoveClicked: page.portalsList.remove(index)
        }
    }
}
