import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

import "../Controls"

// Logging: on or off, where the log goes (a file, or a syslog console found
// on the network) and the free text written into its records. The user data
// is kept in the application's settings; everything else belongs to the
// framework's logging object, which outlives this tab.
Item {
    id: tab

    readonly property string userDataKey: "Logging/userData"
    // The last attempt to switch logging on failed.
    property bool startFailed: false

    // The switch follows the logging object again after every toggle, so a
    // start that fails shows "off" rather than the position it was pushed to.
    function bindSwitch() {
        loggingSwitch.checked = Qt.binding(function () {
            return Velkit.logging.enabled;
        });
    }

    // Typing into the field ends its binding; a new location brings it back.
    function bindOutputField() {
        outputTextField.text = Qt.binding(function () {
            return Velkit.logging.outputLocation.toString();
        });
    }

    Component.onCompleted: Velkit.logging.userData = app.settings.value(userDataKey, "")

    SyslogDiscoveryAgent {
        id: syslogDiscoveryAgent

        objectName: "syslogDiscoveryAgent"

        Component.onCompleted: start()
    }

    Connections {
        target: Velkit.logging

        function onOutputLocationChanged() {
            tab.bindOutputField();
        }
    }

    ColumnLayout {
        anchors {
            fill: parent
            margins: 5 * Velkit.displayScaleFactor
        }
        spacing: 5 * Velkit.displayScaleFactor

        RowLayout {
            Layout.fillWidth: true

            StyledSwitch {
                id: loggingSwitch

                objectName: "loggingSwitch"
                checked: Velkit.logging.enabled

                // Taking the focus first ends an edit of the output field, so
                // a typed location is applied before logging starts.
                onClicked: {
                    forceActiveFocus();
                    const wanted = checked;
                    Velkit.logging.enabled = wanted;
                    tab.bindSwitch();
                    tab.startFailed = wanted && !Velkit.logging.enabled;
                }
            }

            AppText {
                Layout.fillWidth: true
                color: app.textColor
                text: qsTr("Logging")
            }
        }

        AppText {
            objectName: "loggingFailedText"
            Layout.fillWidth: true
            // A start still waiting for its host name hides the message once it succeeds.
            visible: tab.startFailed && !Velkit.logging.enabled
            color: "#a80000"
            wrapMode: Text.WordWrap
            text: qsTr("Logging could not be started: the log output location cannot be opened.")
        }

        AppText {
            Layout.fillWidth: true
            color: app.textColor
            text: qsTr("Log output location")
        }

        StyledTextField {
            id: outputTextField

            objectName: "outputTextField"
            Layout.fillWidth: true
            text: Velkit.logging.outputLocation.toString()
            readOnly: Velkit.logging.enabled
            onEditingFinished: Velkit.logging.outputLocation = text
        }

        ColumnLayout {
            objectName: "consoleArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !Velkit.logging.enabled
            spacing: 5 * Velkit.displayScaleFactor

            AppText {
                objectName: "searchingText"
                Layout.fillWidth: true
                visible: consoleList.count === 0
                color: app.textColor
                wrapMode: Text.WordWrap
                text: qsTr("Searching for Makerloft consoles")
            }

            AppText {
                objectName: "selectText"
                Layout.fillWidth: true
                visible: consoleList.count > 0
                color: app.textColor
                wrapMode: Text.WordWrap
                text: qsTr("Select an Makerloft console")
            }

            // Syslog travels as plain UDP datagrams.
            AppText {
                objectName: "unencryptedText"
                Layout.fillWidth: true
                color: app.textColor
                font.italic: true
                wrapMode: Text.WordWrap
                text: qsTr("Log output sent to a console travels unencrypted over the network.")
            }

            ListView {
                id: consoleList

                objectName: "consoleList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: 5 * Velkit.displayScaleFactor
                model: syslogDiscoveryAgent.model
                delegate: consoleItem

                AppBusyIndicator {
                    objectName: "consoleBusyIndicator"
                    anchors.centerIn: parent
                    running: consoleList.count === 0
                    visible: running
                }
            }
        }

        Item {
            objectName: "loggingSpacer"
            Layout.fillHeight: true
            visible: Velkit.logging.enabled
        }

        Rectangle {
            Layout.fillWidth: true
            height: 1
            color: "black"
        }

        AppText {
            Layout.fillWidth: true
            color: app.textColor
            text: qsTr("User data")
        }

        StyledTextField {
            objectName: "userDataTextField"
            Layout.fillWidth: true
            text: Velkit.logging.userData
            onEditingFinished: {
                Velkit.logging.userData = text;
                // A blank text removes the key.
                app.settings.setValue(tab.userDataKey, text);
            }
        }
    }

    Component {
        id: consoleItem

        Rectangle {
            objectName: "consoleCard"
            width: ListView.view.width
            height: consoleRow.height + consoleRow.anchors.margins * 2
            color: "white"
            border {
                width: 1
                color: "#80000000"
            }
            radius: 4 * Velkit.displayScaleFactor

            Row {
                id: consoleRow

                anchors {
                    top: parent.top
                    left: parent.left
                    right: parent.right
                    margins: 5 * Velkit.displayScaleFactor
                }
                spacing: 5 * Velkit.displayScaleFactor

                Image {
                    id: consoleImage

                    width: 40 * Velkit.displayScaleFactor
                    height: width
                    source: "images/AppConsole.png"
                    fillMode: Image.PreserveAspectFit
                }

                Column {
                    width: parent.width - consoleImage.width - parent.spacing
                    anchors.verticalCenter: parent.verticalCenter

                    // The name and host come from whoever answers on the
                    // network: shown as plain text, never as markup that
                    // could fetch an image or show a link.
                    AppText {
                        objectName: "consoleName"
                        width: parent.width
                        color: app.textColor
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: displayName
                    }
                }
            }

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    Velkit.logging.outputLocation = outputLocation;
                    tab.bindOutputField();
                }
            }
        }
    }
}
