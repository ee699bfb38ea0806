import QtQuick 2.3

// A white title line, right-aligned and elided at its right end.
Text {
    width: parent ? parent.width : implicitWidth
    horizontalAlignment: Text.AlignRight
    color: "white"
    elide: Text.ElideRight
}
