import QtQuick 2.3
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

// Picks one value among icons: collapsed it shows the entry in force, open
// it shows a grid of all entries. The chooser only reports the pick through
// selected(value); the entry shown follows value, so a value the owner
// refuses leaves the chooser where it was.
Column {
    id: chooser

    property alias label: heading.text
    // Entries { label, value, icon }, in order.
    property var model: []
    property var value
    property var currentItem: model.length > 0 ? model[grid.currentIndex >= 0 ? grid.currentIndex : 0] : null
    property int collapsedHeight: 30 * Velkit.displayScaleFactor
    property int columns: 2
    property int itemWidth: width / columns
    property int itemHeight: itemWidth / 2
    property bool expanded: false

    signal selected(var value)

    // Loose equality on purpose: an enumeration value and its number match.
    function indexForValue(value) {
        for (var i = 0; i < model.length; i++) {
            if (model[i].value == value)
                return i;
        }
        return 0;
    }

    width: parent ? parent.width : implicitWidth
    spacing: 5

    CameraPropertySection {
        id: heading

        active: chooser.expanded

        MouseArea {
            anchors.fill: parent
            onClicked: chooser.expanded = !chooser.expanded
        }
    }

    Item {
        objectName: "collapsedRow"
        width: chooser.width
        height: chooser.collapsedHeight
        visible: !chooser.expanded

        RowLayout {
            anchors.fill: parent

            Image {
                Layout.preferredHeight: parent.height
                Layout.preferredWidth: parent.height
                fillMode: Image.PreserveAspectFit
                source: chooser.currentItem ? chooser.currentItem.icon : ""
            }

            Text {
                Layout.fillWidth: true
                text: chooser.currentItem ? chooser.currentItem.label : ""
                color: "white"
                style: Text.Sunken
                styleColor: "black"
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
        }

        MouseArea {
            anchors.fill: parent
            onClicked: chooser.expanded = true
        }
    }

    GridView {
        id: grid

        objectName: "choiceGrid"
        width: chooser.width
        height: chooser.expanded ? Math.ceil(chooser.model.length / chooser.columns) * chooser.itemHeight : 0
        clip: true
        interactive: false
        snapMode: GridView.SnapOneRow
        flow: GridView.FlowLeftToRight
        cellWidth: chooser.itemWidth
        cellHeight: chooser.itemHeight
        model: chooser.model
        currentIndex: chooser.indexForValue(chooser.value)

        Behavior on height {
            NumberAnimation {
                duration: 200
            }
        }

        highlight: Rectangle {
            color: "#80000000"
            radius: 5
        }

        delegate: Item {
            width: grid.cellWidth
            height: grid.cellHeight

            Image {
                anchors {
                    left: parent.left
                    right: parent.right
                    top: parent.top
                    bottom: choiceLabel.top
                }
                fillMode: Image.PreserveAspectFit
                source: modelData.icon
            }

            Text {
                id: choiceLabel

                anchors {
                    horizontalCenter: parent.horizontalCenter
                    bottom: parent.bottom
                }
                text: modelData.label
                color: "white"
                style: index === grid.currentIndex ? Text.Raised : Text.Sunken
                styleColor: "black"
            }

            MouseArea {
                anchors.fill: parent

                onClicked: chooser.selected(modelData.value)
                onDoubleClicked: {
                    chooser.selected(modelData.value);
                    chooser.expanded = false;
                }
            }
        }
    }
}
