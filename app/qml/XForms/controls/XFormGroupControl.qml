import QtQuick 2.15

import Terrix.Velkit 1.0

// The framed box of a group, or of one question (its label, hint and
// control). It is relevant while its container is and its own relevance
// expression holds, and hides what it holds otherwise; nothing is destroyed.
Item {
    id: groupBox

    property alias contentItems: itemsColumn
    property var binding
    property var formData
    // The box's own relevance expression; true when it has none.
    property bool ownRelevant: true
    // A question inside an irrelevant group is itself irrelevant, so its
    // required check and its value are passed over with the group's.
    property bool relevant: (parent && parent.relevant !== undefined ? parent.relevant : true) && ownRelevant
    property var labelControl
    property var hintControl
    // Drawn without its frame (a note's box).
    property bool flat: false
    // Room kept for a question control that is not made yet (see
    // XFormControlTree.makeVisibleControls), so that the form's length and
    // the scroll position stay close to what they will be.
    property real pendingHeight: 0
    readonly property real padding: 5 * Velkit.displayScaleFactor

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    height: itemsColumn.height + 2 * padding + pendingHeight
    visible: relevant

    Component.onCompleted: {
        if (formData && binding && binding["@relevant"]) {
            ownRelevant = formData.relevantBinding(binding);
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: !groupBox.flat
        color: "transparent"
        radius: 3 * Velkit.displayScaleFactor
        border {
            width: 1
            color: "#30000000"
        }
    }

    Column {
        id: itemsColumn

        property alias relevant: groupBox.relevant

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            margins: groupBox.padding
        }
        spacing: 5 * Velkit.displayScaleFactor
    }
}
