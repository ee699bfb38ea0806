import QtQuick 2.3
import QtQuick.Controls 1.2
import QtMultimedia 5.0
import QtQuick.Dialogs 1.2
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

// Takes one photograph with the device's camera into capturePath. The
// dialog is accepted once the camera reports the file saved; the caller then
// reads imagePath and imageUrl. The camera runs only while the dialog shows.
Dialog {
    id: imageCaptureDialog

    property string capturePath: Velkit.standardPaths.writableLocation(StandardPaths.PicturesLocation)
    property string imagePath
    property url imageUrl
    // The file the last capture asked the camera for.
    readonly property string requestedPath: internal.requestedPath

    readonly property bool fullScreen: Qt.platform.os === "android"
    readonly property real sizeRatio: fullScreen ? 1 : 0.95
    readonly property alias camera: camera
    readonly property alias videoOutput: videoOutput

    title: qsTr("Capture")
    standardButtons: StandardButton.NoButton
    // A dialog is no item: "parent" is the item the QML context offers, if any.
    width: typeof parent !== "undefined" && parent ? parent.width * sizeRatio : 600
    height: typeof parent !== "undefined" && parent ? parent.height * sizeRatio : 400

    // Asks the camera for a photograph taken at the given time (now by
    // default). Each request gets a file of its own: "IMG-<date>-<time>.jpg",
    // or with "-2", "-3" … when that name is taken on disk or was asked for
    // already, so two captures within a second never overwrite each other.
    function captureImage(when) {
        var path = capturePathFor(when || new Date());
        internal.requested[path] = true;
        internal.requestedPath = path;
        camera.imageCapture.captureToLocation(path);
    }

    function capturePathFor(when) {
        var stem = capturePath + "/IMG-" + Qt.formatDateTime(when, "yyyyMMdd-HHmmss");
        var path = stem + ".jpg";
        for (var n = 2; internal.requested[path] || captureFolder.fileExists(path); n++)
            path = stem + "-" + n + ".jpg";
        return path;
    }

    function showSettings() {
        settingsPanel.opacity = 1;
    }

    function hideSettings() {
        settingsPanel.opacity = 0;
    }

    QtObject {
        id: internal

        // Paths asked for during this dialog's life, as keys.
        property var requested: ({})
        property string requestedPath
    }

    FileFolder {
        id: captureFolder

        path: imageCaptureDialog.capturePath
    }

    Camera {
        id: camera

        cameraState: imageCaptureDialog.visible ? Camera.ActiveState : Camera.UnloadedState
        captureMode: Camera.CaptureStillImage

        exposure {
            exposureMode: Camera.ExposurePortrait
            exposureCompensation: -1
        }

        imageCapture {
            onImageSaved: {
                imageCaptureDialog.imagePath = path;
                imageCaptureDialog.imageUrl = Velkit.resolvedPathUrl(path);
                console.debug("onImageSaved", path);
                imageCaptureDialog.click(StandardButton.Ok);
            }
            onCapturedImagePathChanged: console.log("Camera image path changed: " + camera.imageCapture.capturedImagePath)
            onImageMetadataAvailable: console.log("Image Metadata Callback : " + key + " = " + value)
        }
    }

    Rectangle {
        // Cancels the wrapper's content margins on three sides.
        x: -12
        y: -12
        width: parent ? parent.width + 24 : 0
        height: imageCaptureDialog.height
        color: "grey"

        VideoOutput {
            id: videoOutput

            objectName: "videoOutput"
            anchors.fill: parent
            source: camera
            fillMode: VideoOutput.PreserveAspectFit
            focus: visible

            MouseArea {
                anchors.fill: parent
            }
        }

        ImageButton {
            objectName: "closeButton"
            anchors {
                top: parent.top
                right: parent.right
                margins: 10
            }
            source: "images/close.png"
            visible: imageCaptureDialog.modality === Qt.WindowModal

            onClicked: imageCaptureDialog.click(StandardButton.Cancel)
        }

        ImageButton {
            objectName: "settingsButton"
            anchors {
                left: parent.left
                bottom: parent.bottom
                margins: 10
            }
            source: "images/gear.png"
            visible: !settingsPanel.shown

            onClicked: imageCaptureDialog.showSettings()
        }

        ImageButton {
            objectName: "shutterButton"
            anchors {
                horizontalCenter: parent.horizontalCenter
                bottom: parent.bottom
                bottomMargin: 20
            }
            width: 60 * Velkit.displayScaleFactor
            height: 40 * Velkit.displayScaleFactor
            source: "images/camera.png"

            onClicked: imageCaptureDialog.captureImage()
        }

        // Slides in from the left while it fades in; fades out in place, then
        // moves out of view.
        Rectangle {
            id: settingsPanel

            readonly property bool shown: opacity > 0

            objectName: "settingsPanel"
            x: shown ? 0 : -width
            width: 200 * Velkit.displayScaleFactor
            height: parent.height
            color: "#80808080"
            opacity: 0

            Behavior on opacity {
                NumberAnimation {
                    duration: 200
                }
            }

            Behavior on x {
                NumberAnimation {
                    duration: 200
                }
            }

            Rectangle {
                id: titleStrip

                anchors {
                    left: parent.left
                    right: parent.right
                    top: parent.top
                }
                height: panelCloseButton.height + 2 * panelCloseButton.anchors.margins
                color: "#60000000"
            }

            ImageButton {
                id: panelCloseButton

                objectName: "panelCloseButton"
                anchors {
                    top: parent.top
                    right: parent.right
                    margins: 5
                }
                source: "images/close.png"
                visible: imageCaptureDialog.modality === Qt.WindowModal

                onClicked: imageCaptureDialog.hideSettings()
            }

            Flickable {
                anchors {
                    left: parent.left
                    right: parent.right
                    top: titleStrip.bottom
                    bottom: parent.bottom
                    leftMargin: 5
                    rightMargin: 5
                    bottomMargin: 5
                }
                clip: true
                contentWidth: width
                contentHeight: cameraProperties.height

                CameraProperties {
                    id: cameraProperties

                    objectName: "cameraProperties"
                    width: parent.width
                    // Named through the dialog: here "camera" is the panel's own.
                    camera: imageCaptureDialog.camera
                    videoOutput: imageCaptureDialog.videoOutput
                }
            }
        }
    }
}
