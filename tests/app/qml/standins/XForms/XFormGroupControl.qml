import QtQuick 2.15

// Stands in for the group box until it is built: its content column, and its
// relevance, which follows its parent's unless its Binding has a @relevant.
Item {
    id: groupBox

    property alias contentItems: itemsColumn
    property var binding
    property var formData
    property bool relevant: parent ? parent.relevant : true
    property var labelControl
    property var hintControl
    property bool flat: false

    anchors {
        left: parent.left
        right: parent.right
    }
    height: itemsColumn.height
    visible: relevant

    Component.onCompleted: {
        if (formData && binding && binding["@relevant"]) {
            relevant = formData.relevantBinding(binding);
        }
    }

    Column {
        id: itemsColumn

        property alias relevant: groupBox.relevant

        width: parent.width
    }
}
