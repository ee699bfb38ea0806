import QtQuick 2.3
import QtGraphicalEffects 1.0
import Terrix.Velkit 1.0

import "IndicatorRules.js" as IndicatorRules

// An app's status badge: the upload picture while the app waits to be
// published (or, with showLocalUpdate, has changes to upload), the download
// picture while a newer copy waits on the portal. A click reports which.
Item {
    id: statusIndicator

    property AppInfo appInfo
    property real size: 20 * Velkit.displayScaleFactor
    property string image: ""
    property var cursor
    property bool showLocalUpdate: false
    property bool showUnpublished: true
    property bool showCursor: false

    signal clicked(int status)

    visible: image > ""
    width: size * Velkit.displayScaleFactor
    height: width

    function status() {
        return appInfo ? { "isPublished": appInfo.isPublished, "isUpdateAvailable": appInfo.isUpdateAvailable,
                           "isUpdatedLocally": appInfo.isUpdatedLocally } : null;
    }

    function indicatorImage() {
        return IndicatorRules.image(status(), showUnpublished, showLocalUpdate);
    }

    function indicatorCursor() {
        return IndicatorRules.cursor(status(), showCursor, showLocalUpdate);
    }

    onAppInfoChanged: {
        image = indicatorImage();
        cursor = indicatorCursor();
    }

    Glow {
        anchors.fill: parent
        source: statusImage
        color: typeof toolConfig !== "undefined" && toolConfig ? toolConfig.highlightColor : "transparent"
        spread: 0.5
        radius: 8 * Velkit.displayScaleFactor
        samples: 16
        visible: mouseArea.containsMouse || mouseArea.pressed
    }

    Image {
        id: statusImage

        objectName: "statusImage"
        anchors.fill: parent
        // Follows the app's later status changes, unlike image.
        source: statusIndicator.indicatorImage()
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        radius: height / 2
        border {
            width: 1
            color: "darkgrey"
        }
    }

    MouseArea {
        id: mouseArea

        objectName: "mouseArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: statusIndicator.cursor === undefined ? Qt.ArrowCursor : statusIndicator.cursor
        onClicked: statusIndicator.clicked(IndicatorRules.clickStatus(statusIndicator.status(),
            statusIndicator.showLocalUpdate))
    }
}
