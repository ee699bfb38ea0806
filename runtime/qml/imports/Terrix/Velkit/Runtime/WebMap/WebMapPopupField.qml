import QtQuick 2.15
import "WebMap.js" as WebMapJs

// One field of a feature's popup: its label and its value, which comes from
// outside and is shown escaped, with links only to web addresses.
Column {
    id: field

    property var fieldInfo
    property var attributes
    property string linkText
    property alias labelFont: label.font
    property alias labelColor: label.color
    property alias valueFont: value.font
    property alias valueColor: value.color

    spacing: 2
    visible: !!fieldInfo && fieldInfo.visible === true

    Text {
        id: label
        width: field.width
        text: field.fieldInfo && field.fieldInfo.label !== undefined ? String(field.fieldInfo.label) : ""
        textFormat: Text.PlainText
        font.pointSize: 12
        color: "darkgray"
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        elide: Text.ElideRight
    }

    Text {
        id: value
        width: field.width
        text: field.visible ? WebMapJs.formattedFieldValue(field.fieldInfo, field.attributes,
                                                            { linkText: field.linkText }) : ""
        textFormat: Text.RichText
        font.pointSize: 14
        color: "#4c4c4c"
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        onLinkActivated: {
            if (WebMapJs.isWebUrl(link))
                Qt.openUrlExternally(link)
        }
    }

    Rectangle {
        width: field.width
        height: 1
        color: "#efeeef"
    }
}
