import QtQuick 2.3
import QtQuick.Dialogs 1.2
import Terrix.Velkit 1.0

// Picks an app from a list: refreshes the list each time it is shown, and
// a double click on a card accepts that app at once.
Dialog {
    id: dialog

    property AppInfoList appInfoList
    property alias appInfo: appsView.currentItem

    width: 600
    height: 400
    visible: false
    title: qsTr("Apps")
    standardButtons: StandardButton.Ok | StandardButton.Cancel

    // Whether the dialog shows; the dialog reports visible more than once on
    // its way up, and each showing refreshes the list once.
    property bool shown: false

    onVisibleChanged: {
        if (visible === shown)
            return;
        shown = visible;
        if (visible && appInfoList)
            appInfoList.refresh();
    }

    Item {
        anchors.fill: parent

        Item {
            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
                margins: -12
            }
            height: dialog.height

            AppsGridView {
                id: appsView

                objectName: "dialogAppsView"
                appInfoList: dialog.appInfoList
                referenceWidth: 150
                anchors {
                    fill: parent
                    margins: 10
                    bottomMargin: 50
                }
                // Accepts and closes, as the OK button does.
                onDoubleClicked: dialog.accept()
            }
        }
    }
}
