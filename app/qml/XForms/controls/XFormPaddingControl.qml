import QtQuick 2.15

// The blank space below the last question, so that it can be scrolled up from
// the bottom edge of the window: one third of the window's height.
Text {
    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    height: app.height / 3
}
