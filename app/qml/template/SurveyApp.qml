import QtQuick 2.15

// The application root: holds the program's application-wide state for the
// whole run. The host delivers links of the program's own scheme to openUrl.
Rectangle {
    id: app

    signal openUrl(url url)

    width: 800
    height: 532
    color: "#efeeef"

    onOpenUrl: console.log("SurveyApp.onOpenUrl:", url)

    Rectangle {
        id: titleBar

        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 50
        color: "#31872e"

        Text {
            anchors.centerIn: parent
            text: qsTr("Tallyform")
            color: "#ffffff"
            font.pointSize: 16
        }
    }

    Image {
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height) / 3
        height: width
        source: "../appicon.png"
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
