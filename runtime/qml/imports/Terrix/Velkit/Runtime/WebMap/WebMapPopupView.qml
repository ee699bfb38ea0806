import QtQuick 2.15
import "WebMap.js" as WebMapJs

// A feature's popup as the web map describes it: its title, its visible
// fields and its media, in a scrolling column.
Rectangle {
    id: view

    property var popupInfo
    property var attributes
    property string linkText
    property string title: popupInfo ? WebMapJs.replaceVariables(popupInfo.title, attributes) : ""
    property bool titleVisible: true
    property Component fieldDelegate: WebMapPopupField {
        width: view.width - 10
        attributes: view.attributes
        linkText: view.linkText
    }
    property Component mediaDelegate: WebMapPopupMedia {
        width: view.width - 10
        attributes: view.attributes
    }

    readonly property var fieldInfos: popupInfo && Array.isArray(popupInfo.fieldInfos) ? popupInfo.fieldInfos : []
    readonly property var mediaInfos: popupInfo && Array.isArray(popupInfo.mediaInfos) ? popupInfo.mediaInfos : []

    width: 200
    height: 400
    color: "transparent"

    Flickable {
        anchors.fill: parent
        anchors.margins: 5
        clip: true
        contentHeight: column.height
        flickableDirection: Flickable.VerticalFlick

        Column {
            id: column
            width: parent.width
            spacing: 4

            Text {
                width: column.width
                visible: view.titleVisible && view.title.length > 0
                text: view.title
                textFormat: Text.PlainText
                font.pointSize: 16
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }

            Rectangle {
                width: column.width
                height: 1
                visible: view.titleVisible && view.title.length > 0
                color: "darkgrey"
            }

            Repeater {
                model: view.fieldInfos
                delegate: Loader {
                    width: column.width
                    // A hidden field takes no room in the column.
                    visible: !!modelData && modelData.visible === true
                    sourceComponent: view.fieldDelegate
                    onLoaded: item.fieldInfo = modelData
                }
            }

            Repeater {
                model: view.mediaInfos
                delegate: Loader {
                    width: column.width
                    sourceComponent: view.mediaDelegate
                    onLoaded: item.mediaInfo = modelData
                }
            }
        }
    }
}
