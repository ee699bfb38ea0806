import QtQuick 2.3
import Terrix.Velkit 1.0

// One app's thumbnail, title, version, owner and summary in a strip.
Rectangle {
    id: appSummary

    property AppInfo appInfo

    color: "transparent"

    Image {
        id: appThumbnail

        objectName: "appThumbnail"
        anchors {
            left: parent.left
            top: parent.top
            bottom: parent.bottom
            margins: 5
        }
        width: sourceSize.height > 0 ? height * sourceSize.width / sourceSize.height : 0
        source: appSummary.appInfo ? appSummary.appInfo.thumbnail : ""
        fillMode: Image.PreserveAspectFit
    }

    Item {
        anchors {
            left: appThumbnail.right
            leftMargin: appThumbnail.anchors.margins
            top: appThumbnail.top
            bottom: appThumbnail.bottom
            right: parent.right
            rightMargin: appThumbnail.anchors.margins
        }

        Flickable {
            id: flickable

            anchors.fill: parent
            clip: true
            contentWidth: summaryInfo.width
            contentHeight: summaryInfo.height

            Column {
                id: summaryInfo

                objectName: "summaryInfo"
                width: flickable.width
                spacing: 5

                Text {
                    objectName: "titleLine"
                    width: parent.width
                    text: appSummary.appInfo ? appSummary.appInfo.title : ""
                    font.pointSize: 18
                }

                Text {
                    objectName: "versionLine"
                    width: parent.width
                    text: qsTr("Version %1").arg(appSummary.appInfo ? appSummary.appInfo.version : "")
                    font {
                        pointSize: 12
                        italic: true
                    }
                    color: "darkblue"
                }

                Text {
                    readonly property var owner: appSummary.appInfo && appSummary.appInfo.itemInfo
                        ? appSummary.appInfo.itemInfo.owner : undefined

                    objectName: "ownerLine"
                    width: parent.width
                    visible: typeof owner === "string" && owner > ""
                    text: qsTr("Owner <b>%1</b>").arg(visible ? owner : "")
                    font.pointSize: 12
                    color: "darkblue"
                }

                Text {
                    objectName: "summaryLine"
                    width: parent.width
                    text: appSummary.appInfo ? appSummary.appInfo.snippet : ""
                    font.pointSize: 14
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight
                }
            }
        }
    }
}
