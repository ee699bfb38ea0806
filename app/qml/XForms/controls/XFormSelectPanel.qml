import QtQuick 2.15
import QtQuick.Layouts 1.15

// The grid that lays out the choice items of a question, as many columns as
// fit its width until an owner assigns a column count. The owner creates the
// items as children of controlsGrid; hidden, the panel takes no room.
Rectangle {
    id: panel

    property real padding: 0
    property alias controlsGrid: controlsGrid
    property alias columns: controlsGrid.columns
    property alias controls: controlsGrid.children

    color: "transparent"
    height: visible ? controlsGrid.height + padding * 2 : 0

    GridLayout {
        id: controlsGrid

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            margins: panel.padding
        }
        // At least one column, also on a panel narrower than a grid column.
        columns: Math.max(1, Math.floor(panel.width / xform.style.gridColumnWidth))
        columnSpacing: xform.style.gridSpacing
        rowSpacing: xform.style.gridSpacing
        layoutDirection: xform.languageDirection
    }
}
