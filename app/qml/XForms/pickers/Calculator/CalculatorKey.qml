import QtQuick 2.15
import QtQuick.Layouts 1.15

// One calculator key: sends its operation to the unit. The key of the
// pending operation has a thick black border.
Rectangle {
    id: key

    property CalculatorALU alu: parent && parent.alu !== undefined ? parent.alu : null
    property string operation: ""
    property alias text: label.text
    property color textColor: "white"
    property color disabledTextColor: "grey"
    readonly property bool selected: !!alu && operation !== "" && operation === alu.currentOperation

    signal clicked()

    implicitWidth: 50
    implicitHeight: 50
    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.maximumHeight: parent && parent.cellHeight !== undefined ? parent.cellHeight : Infinity

    color: "#aab1bb"
    radius: height / 2
    border {
        width: selected ? 3 : 1
        color: selected ? "black" : "lightgrey"
    }

    Rectangle {
        id: shade

        anchors.fill: parent
        radius: key.radius
        color: "black"
        opacity: 0
    }

    Text {
        id: label

        anchors.centerIn: parent
        anchors.verticalCenterOffset: paintedHeight * 0.05
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: key.operation
        color: key.enabled ? key.textColor : key.disabledTextColor
        style: Text.Raised
        styleColor: "grey"
        smooth: true
        elide: Text.ElideRight
        font.pixelSize: Math.max(1, Math.min(key.width, key.height) / 2)
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        onClicked: {
            if (key.alu) {
                key.alu.doOperation(key.operation);
            }
            key.clicked();
        }
    }

    states: State {
        name: "pressed"
        when: mouseArea.pressed

        PropertyChanges {
            target: shade
            opacity: 0.4
        }
    }
}
