import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

import "../Controls"

// Logging: on or off, where the log goes and the free text written into its
// records. Finding syslog consoles on the network joins it with the
// diagnostics.
Item {
    ColumnLayout {
        anchors {
            fill: parent
            margins: 5 * Velkit.displayScaleFactor
        }
        spacing: 5 * Velkit.displayScaleFactor

        RowLayout {
            Layout.fillWidth: true

            StyledSwitch {
                objectName: "loggingSwitch"
                checked: Velkit.logging.enabled
                onClicked: Velkit.logging.enabled = checked
            }

            AppText {
                Layout.fillWidth: true
                color: app.textColor
                text: qsTr("Logging")
            }
        }

        AppText {
            Layout.fillWidth: true
            color: app.textColor
            text: qsTr("Log output location")
        }

        StyledTextField {
            objectName: "outputTextField"
            Layout.fillWidth: true
            text: Velkit.logging.outputLocation.toString()
            readOnly: Velkit.logging.enabled
            onEditingFinished: Velkit.logging.outputLocation = text
        }

        Item {
            Layout.fillHeight: true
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
            onEditingFinished: Velkit.logging.userData = text
        }
    }
}
