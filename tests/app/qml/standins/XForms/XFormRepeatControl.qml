import QtQuick 2.15

// Stands in for the repeat control until it is built: what the form view
// hands it and the content column it fills.
Item {
    id: repeatControl

    property var formElement
    property var binding
    property var formData
    property var label
    property var labelControl
    property alias contentItems: itemsColumn
    property string nodeset
    property string appearance
    property bool relevant: parent ? parent.relevant : true

    anchors {
        left: parent.left
        right: parent.right
    }
    height: itemsColumn.height

    Column {
        id: itemsColumn

        property alias relevant: repeatControl.relevant

        width: parent.width
    }
}
