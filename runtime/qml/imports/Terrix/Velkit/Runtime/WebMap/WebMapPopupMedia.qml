import QtQuick 2.15
import "WebMap.js" as WebMapJs

// One media entry of a feature's popup: title, caption and, for an image,
// the picture, whose click opens its link when that is a web address.
Column {
    id: media

    property var mediaInfo
    property var attributes

    readonly property var imageValue: mediaInfo && mediaInfo.value ? mediaInfo.value : ({})

    spacing: 5

    Text {
        width: media.width
        text: media.mediaInfo ? WebMapJs.replaceVariables(media.mediaInfo.title, media.attributes) : ""
        textFormat: Text.PlainText
        font.pointSize: 14
        font.bold: true
        wrapMode: Text.Wrap
    }

    Rectangle {
        width: media.width
        height: 1
        color: "darkgrey"
    }

    Text {
        width: media.width
        text: media.mediaInfo ? WebMapJs.replaceVariables(media.mediaInfo.caption, media.attributes) : ""
        textFormat: Text.PlainText
        font.pointSize: 12
        font.italic: true
        wrapMode: Text.Wrap
    }

    Image {
        id: image
        objectName: "popupMediaImage"
        width: media.width
        visible: !!media.mediaInfo && media.mediaInfo.type === "image"
        fillMode: Image.PreserveAspectFit
        source: visible ? WebMapJs.replaceVariables(media.imageValue.sourceURL, media.attributes) : ""

        MouseArea {
            anchors.fill: parent
            onClicked: {
                var link = WebMapJs.replaceVariables(media.imageValue.linkURL, media.attributes)
                if (WebMapJs.isWebUrl(link))
                    Qt.openUrlExternally(link)
            }
        }
    }

    Rectangle {
        width: media.width
        height: 1
        color: "#efeeef"
    }
}
