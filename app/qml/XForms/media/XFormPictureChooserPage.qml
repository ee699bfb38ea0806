import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Dialogs 1.3
import QtQuick.Layouts 1.15
import QtGraphicalEffects 1.0

import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../widgets"

// The in-form picture chooser page: the "*.jpg" files of the pictures folder
// (the "picturesFolder" setting, else the standard pictures folder) as a
// grid of thumbnails. A click chooses a picture; back rejects. The path row
// changes the folder and remembers it.
Rectangle {
    id: pictureChooserPage

    // The XFormPictureChooser that pushed the page.
    property Item chooser
    property string picturesPath: app.settings.value("picturesFolder", chooser.standardPicturesFolder)
    property var picturesModel: []
    readonly property alias picturesGridView: picturesGridView
    readonly property alias pathInfo: pathInfo
    readonly property alias pathText: pathText

    color: "darkgrey"

    function open() {
    }

    function close() {
        if (parent && parent.pop) {
            parent.pop();
        }
    }

    function refreshPictures() {
        picturesModel = picturesFolder.fileNames("*.jpg");
        if (picturesModel.length === 0) {
            pathInfo.visible = true;
        }
    }

    function savePicturesPath() {
        app.settings.setValue("picturesFolder", picturesPath);
    }

    function choose(name) {
        chooser.choose(picturesFolder.fileUrl(name));
        close();
    }

    function back() {
        chooser.rejected();
        close();
    }

    function usePath(path) {
        picturesPath = path;
        pathText.text = path;
        refreshPictures();
        savePicturesPath();
    }

    Component.onCompleted: refreshPictures()

    FileFolder {
        id: picturesFolder

        path: pictureChooserPage.picturesPath
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            id: titleBar

            Layout.fillWidth: true
            Layout.preferredHeight: app.titleBarHeight
            color: xform.style.titleBackgroundColor

            MouseArea {
                anchors.fill: parent
                onPressAndHold: pathInfo.visible = !pathInfo.visible
            }

            RowLayout {
                anchors {
                    fill: parent
                    margins: 2
                }

                ImageButton {
                    id: backButton

                    objectName: "backButton"
                    Layout.preferredWidth: titleBar.height - 2
                    Layout.preferredHeight: titleBar.height - 2
                    Layout.fillHeight: true
                    source: "../images/back.png"
                    hoverColor: "transparent"
                    pressedColor: "transparent"

                    ColorOverlay {
                        anchors.fill: parent
                        source: backButton.image
                        color: xform.style.titleTextColor
                    }

                    onClicked: pictureChooserPage.back()
                }

                Text {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    text: pictureChooserPage.chooser.title
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    fontSizeMode: Text.HorizontalFit
                    elide: Text.ElideRight
                    color: xform.style.titleTextColor
                    font.pointSize: xform.style.titlePointSize
                    font.family: xform.style.titleFontFamily
                }
            }
        }

        GridView {
            id: picturesGridView

            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: pictureChooserPage.picturesModel.length > 0
            clip: true
            cellWidth: 200 * Velkit.displayScaleFactor
            cellHeight: 115 * Velkit.displayScaleFactor
            model: pictureChooserPage.picturesModel
            delegate: pictureDelegate
        }

        XFormText {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !picturesGridView.visible
            text: qsTr("No pictures found")
            color: "red"
            font.bold: true
            font.pointSize: 18
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }

        RowLayout {
            id: pathInfo

            Layout.fillWidth: true
            Layout.margins: 2

            XFormTextField {
                id: pathText

                Layout.fillWidth: true
                text: pictureChooserPage.picturesPath
                actionEnabled: true

                onEditingFinished: pictureChooserPage.usePath(text)
                onAction: pictureChooserPage.usePath(pictureChooserPage.chooser.standardPicturesFolder)
            }

            Button {
                text: "..."

                onClicked: pathDialog.createObject(pictureChooserPage).open()
            }
        }
    }

    Component {
        id: pictureDelegate

        Item {
            width: picturesGridView.cellWidth
            height: picturesGridView.cellHeight

            Rectangle {
                anchors {
                    fill: parent
                    margins: 5 * Velkit.displayScaleFactor
                }
                color: "lightgrey"
                border.color: "black"
                border.width: 1

                Image {
                    anchors {
                        fill: parent
                        margins: 1
                    }
                    source: picturesFolder.fileUrl(modelData)
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    sourceSize.width: width
                }

                XFormText {
                    anchors {
                        left: parent.left
                        right: parent.right
                        bottom: parent.bottom
                    }
                    text: modelData
                    color: "white"
                    style: Text.Raised
                    styleColor: "black"
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: pictureChooserPage.choose(modelData)
                }
            }
        }
    }

    Component {
        id: pathDialog

        FileDialog {
            title: qsTr("Pictures Folder")
            selectFolder: true
            folder: Velkit.resolvedPathUrl(pictureChooserPage.chooser.standardPicturesFolder)

            onAccepted: pictureChooserPage.usePath(Velkit.resolvedPath(fileUrl))
        }
    }
}
