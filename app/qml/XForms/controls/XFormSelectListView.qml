import QtQuick 2.15
import QtQuick.Controls 1.4

import Terrix.Velkit 1.0

// The open drop-down of a select-one question: a scrolling list of radio
// items, one per choice, of a fixed height however many choices there are;
// hidden, it takes no room.
Rectangle {
    id: view

    property alias model: itemView.model
    property XFormRadioGroup radioGroup
    property real maxHeight: 150 * Velkit.displayScaleFactor
    property real padding: 0

    readonly property alias scrollView: scrollView
    readonly property alias itemView: itemView

    height: visible ? maxHeight + padding * 2 : 0

    ScrollView {
        id: scrollView

        anchors {
            fill: parent
            margins: view.padding
        }
        horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff
        verticalScrollBarPolicy: Qt.ScrollBarAsNeeded

        ListView {
            id: itemView

            width: scrollView.width - 30 * Velkit.displayScaleFactor
            spacing: xform.style.gridSpacing
            delegate: itemDelegate
        }
    }

    Component {
        id: itemDelegate

        XFormRadioControl {
            width: itemView.width
            radioGroup: view.radioGroup
            value: modelData.value
            label: modelData.label
        }
    }
}
