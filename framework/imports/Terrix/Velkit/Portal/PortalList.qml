import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

// The sign-in dialog's list of known portals: picks the portal to sign in to,
// removes entries and adds a portal by its address after asking it to
// describe itself. Made anew each time the dialog shows it.
Rectangle {
    id: page

    // The PortalDialog that owns the list and the portal.
    property var portalDialog
    property alias model: portalsListView.model
    property color bannerColor: "#0079C1"
    property color bannerTextColor: "white"

    // Set once the list shows the current portal, so the list view's own
    // start-up choices do not switch portals.
    property bool ready: false

    signal back()

    color: "white"

    Component.onCompleted: {
        portalsListView.currentIndex = portalDialog.findCurrent();
        ready = true;
    }

    Rectangle {
        id: banner

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
        }
        height: bannerRow.height + 20
        color: page.bannerColor

        RowLayout {
            id: bannerRow

            anchors {
                left: parent.left
                right: parent.right
                verticalCenter: parent.verticalCenter
                margins: 10
            }

            ImageButton {
                objectName: "backButton"
                Layout.preferredWidth: 20 * Velkit.displayScaleFactor
                Layout.preferredHeight: 20 * Velkit.displayScaleFactor
                source: "images/back.png"

                onClicked: page.back()
            }

            Text {
                Layout.fillWidth: true
                text: qsTr("Portals")
                color: page.bannerTextColor
                font {
                    pointSize: 22
                    bold: true
                }
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
        }
    }

    ColumnLayout {
        anchors {
            left: parent.left
            right: parent.right
            top: banner.bottom
            bottom: parent.bottom
            margins: 10
        }

        Text {
            Layout.fillWidth: true
            text: qsTr("Select your active Terrix Portal")
            color: "#4c4c4c"
            font.pointSize: 14
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }

        Rectangle {
            Layout.fillWidth: true
            height: 1
            color: page.bannerColor
        }

        ListView {
            id: portalsListView

            objectName: "portalsListView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 5
            currentIndex: -1
            highlightFollowsCurrentItem: false

            highlight: Rectangle {
                objectName: "portalHighlight"
                width: portalsListView.width
                height: portalsListView.currentItem ? portalsListView.currentItem.height : 0
                y: portalsListView.currentItem ? portalsListView.currentItem.y : 0
                visible: portalsListView.currentIndex >= 0
                color: "darkgrey"
                radius: 2

                Behavior on y {
                    SpringAnimation {
                        spring: 3
                        damping: 0.2
                    }
                }
            }

            onCurrentIndexChanged: {
                if (page.ready && currentIndex >= 0)
                    page.portalDialog.selectPortal(currentIndex);
            }

            delegate: PortalListEntry {
                width: portalsListView.width
                entryName: model.name
                entryUrl: model.url
                ignoreSslErrors: model.ignoreSslErrors
                builtIn: index === 0
                current: ListView.isCurrentItem

                onClicked: portalsListView.currentIndex = index
                onDoubleClicked: {
                    portalsListView.currentIndex = index;
                    page.back();
                }
                onPressAndHold: page.portalDialog.openPortalPage(model.url)
                onRemoveClicked: page.remove(index)
            }
        }

        Rectangle {
            Layout.fillWidth: true
            height: 1
            color: page.bannerColor
        }

        RowLayout {
            Layout.fillWidth: true

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 5

                TextField {
                    id: addressField

                    objectName: "addressField"
                    Layout.fillWidth: true
                    textColor: "black"
                    placeholderText: qsTr("URL of your Portal for Terrix")
                    enabled: !portalInfoRequest.isBusy
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText | Qt.ImhUrlCharactersOnly
                }

                CheckBox {
                    id: ignoreSslCheckBox

                    objectName: "ignoreSslCheckBox"
                    text: qsTr("Ignore SSL Errors")
                    checked: false
                    style: PortalCheckBoxStyle {}
                }
            }

            Button {
                objectName: "addPortalButton"
                text: qsTr("Add Portal")
                enabled: addressField.text.substring(0, 4).toLowerCase() === "http" && !portalInfoRequest.isBusy

                onClicked: {
                    errorLine.text = "";
                    portalInfoRequest.sendRequest(addressField.text);
                }
            }
        }

        Text {
            id: errorLine

            objectName: "errorText"
            Layout.fillWidth: true
            visible: text > ""
            color: "red"
            font {
                pointSize: 14
                italic: true
            }
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: portalInfoRequest.isBusy
        visible: running
    }

    // After a removal the list view picks the entry now at the current
    // place, which may keep the index number: the portal follows it anyway.
    function remove(index) {
        if (index <= 0)
            return;
        model.remove(index);
        portalDialog.writePortals();
        if (portalsListView.currentIndex >= 0)
            portalDialog.selectPortal(portalsListView.currentIndex);
    }

    function add(reply) {
        var name = typeof reply.name === "string" && reply.name > ""
                 ? reply.name : qsTr("%1 (%2)").arg(reply.portalName).arg(portalInfoRequest.portalUrl.toString());
        model.append({
            url: portalInfoRequest.portalUrl.toString(),
            name: name,
            ignoreSslErrors: ignoreSslCheckBox.checked,
            isPortal: reply.isPortal === true
        });
        portalDialog.writePortals();
        portalsListView.currentIndex = model.count - 1;
        addressField.text = "";
        ignoreSslCheckBox.checked = false;
    }

    NetworkRequest {
        id: portalInfoRequest

        property url portalUrl
        readonly property bool isBusy: readyState === NetworkRequest.ReadyStateSending
                                       || readyState === NetworkRequest.ReadyStateProcessing

        objectName: "portalInfoRequest"
        method: "POST"
        responseType: "json"
        ignoreSslErrors: ignoreSslCheckBox.checked

        function sendRequest(address) {
            portalUrl = address;
            url = portalUrl + "/sharing/rest/portals/self";
            send({ f: "pjson" });
        }

        onErrorTextChanged: errorLine.text = errorText
        onReadyStateChanged: {
            if (readyState !== NetworkRequest.ReadyStateComplete || status !== 200)
                return;
            infoRequest.url = portalUrl + "/sharing/rest/info?f=json";
            infoRequest.send();
            var reply = response;
            console.log("self", JSON.stringify(reply, null, 2));
            if (reply === null || typeof reply !== "object") {
                errorLine.text = qsTr("The address does not answer as a portal.");
                return;
            }
            if (reply.isPortal === true && reply.supportsSceneServices !== true) {
                errorLine.text = qsTr("Tallyform requires that Portal for Terrix 10.3.1 is configured with a Hosted Server and Terrix Data Store");
                return;
            }
            page.add(reply);
        }
    }

    NetworkRequest {
        id: infoRequest

        objectName: "infoRequest"
        responseType: "json"

        onReadyStateChanged: {
            if (readyState === NetworkRequest.ReadyStateComplete)
                console.log("info:", JSON.stringify(response, null, 2));
        }
        onErrorTextChanged: console.log("infoRequest error", errorText)
    }
}
