import QtQuick 2.15

// Stands in for the full-screen media preview until it is built.
Item {
    property var values
}
