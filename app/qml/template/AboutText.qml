import QtQuick 2.3

import "../Controls"

// A rich-text paragraph of the about page; its links open outside the program.
AppText {
    width: parent ? parent.width : implicitWidth
    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    font.pointSize: 14
    color: app.textColor
    textFormat: Text.RichText

    onLinkActivated: Qt.openUrlExternally(link)
}
