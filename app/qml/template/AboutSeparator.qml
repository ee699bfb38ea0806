import QtQuick 2.3

// A thin line between the about page's sections.
Rectangle {
    width: parent ? parent.width : 0
    height: 1
    color: "#40000000"
}
