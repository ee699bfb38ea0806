import QtQuick 2.5

// The application's background colour, its background image tiled over it,
// and the start screen's foreground tint on top.
Rectangle {
    color: app.backgroundColor

    Image {
        anchors.fill: parent
        source: app.backgroundImage
        fillMode: Image.Tile
    }

    Rectangle {
        objectName: "foregroundTint"
        anchors.fill: parent
        color: app.info.propertyValue("startForegroundColor", "transparent")
    }
}
