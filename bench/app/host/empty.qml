import QtQuick 2.15

// The peer of the program's start-up: an empty window of the program's size.
Rectangle {
    width: 400
    height: 650
    color: "#31872e"
}
