import QtQuick 2.15

// Stands in for the audio button until it is built: its player's source.
Item {
    property alias audio: player

    width: 25
    height: 25
    visible: player.source > ""

    Item {
        id: player

        property string source
    }
}
