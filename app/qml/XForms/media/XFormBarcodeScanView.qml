import QtQuick 2.15
import QtQuick.Controls 1.4
import QtMultimedia 5.15
import Terrix.Velkit 1.0
import Terrix.Velkit.Barcodes 1.0

import "../widgets"
import "XFormCamera.js" as CameraRules

// The live camera view that reads a code from the square under its corner
// marks. A touch starts a scan: attempts repeat every retryInterval until
// retryDuration has passed, each decoding the grabbed video frame (or a
// still photo, where frames come back black or the flash is on); while a
// linear symbology is asked for, a failed picture is decoded once more
// turned by 90 degrees. Debug mode shows results without reporting them.
Rectangle {
    id: view

    property alias camera: camera
    property alias decoder: barcodeDecoder
    property alias decodeHints: barcodeDecoder._decodeHints
    property bool debugMode: false
    property int retryDuration: 3000
    property alias retryInterval: retryTimer.interval
    property int scanModeGrab: 0
    property int scanModeCapture: 1
    property int scanMode: scanModeGrab
    property date startTime
    property color markerColor: scanProgress.visible ? Qt.lighter("orange", 1 + scanProgress.progress) : "red"
    property bool flashActive: false
    property real defaultZoom: 2
    readonly property alias scanMessage: scanMessage
    readonly property alias scanProgress: scanProgress
    readonly property alias captureFolder: captureFolder

    signal codeScanned(string code)

    function startScanning() {
        scanMessage.hide();
        startTime = new Date();
        scanProgress.value = 0;
        scanProgress.visible = true;
        scan();
    }

    function scan() {
        barcodeDecoder.clear();
        if (flashActive || scanMode === scanModeCapture) {
            scanCapture();
        } else {
            scanGrab();
        }
    }

    function scanGrab() {
        videoOutput.grabToImage(function (result) {
            decodeGrab(result.image);
        });
    }

    function decodeGrab(image) {
        imageObject.image = image;
        imageObject.clip(captureFrame.x + 5, captureFrame.y + 5, captureFrame.width - 10, captureFrame.height - 10);
        var size = imageObject.size;
        if (Qt.colorEqual(imageObject.pixel(size.width >> 1, size.height >> 1), "black")) {
            // This system cannot capture its video output: use photos from now on.
            scanMode = scanModeCapture;
            scanCapture();
            return;
        }
        barcodeDecoder.rotated = false;
        barcodeDecoder.decode(imageObject.url);
    }

    // Each photo gets a name of its own in the view's private folder and is
    // deleted once it has been read (decodeCapture). Only this user may look
    // into the folder.
    function scanCapture() {
        if (!captureFolder.exists) {
            captureFolder.makeFolder();
            captureFolder.fileInfo(captureFolder.path).permissions = FileInfo.ReadOwner | FileInfo.WriteOwner
                    | FileInfo.ExeOwner | FileInfo.ReadUser | FileInfo.WriteUser | FileInfo.ExeUser;
        }
        camera.imageCapture.captureToLocation(captureFolder.filePath("code-" + Velkit.createUuidString(2) + ".jpg"));
    }

    function decodeCapture(path) {
        imageObject.load(path);
        if (String(path).indexOf(captureFolder.path + "/") === 0) {
            captureFolder.removeFile(path);
        }
        var size = imageObject.size;
        var side = Math.min(size.width, size.height) * 9 / 10;
        var x = ((size.width - side) | 0) >> 1;
        var y = ((size.height - side) | 0) >> 1;
        imageObject.clip(x, y, side, side);
        barcodeDecoder.rotated = false;
        barcodeDecoder.decode(imageObject.url);
    }

    function scanFailed() {
        var elapsed = new Date() - startTime;
        if (retryDuration > elapsed) {
            scanProgress.value = elapsed;
            retryTimer.start();
        } else {
            scanProgress.value = 0;
            scanProgress.visible = false;
            scanMessage.show(qsTr("Scan failed.\nPlease try again"), undefined, "red");
        }
    }

    function toggleDebugMode() {
        debugMode = !debugMode;
        scanMessage.show(debugMode ? "Debug Mode On" : "Debug Mode Off", undefined, "red");
    }

    function onDecoderStatus() {
        if (barcodeDecoder.status === BarcodeDecoder.Error) {
            if (barcodeDecoder.has1D && !barcodeDecoder.rotated) {
                var size = imageObject.size;
                imageObject.rotate(90, size.width >> 1, size.height >> 1);
                barcodeDecoder.rotated = true;
                barcodeDecoder.decode(imageObject.url);
            } else {
                scanFailed();
            }
            return;
        }
        if (barcodeDecoder.status === BarcodeDecoder.Decoding || !barcodeDecoder.barcode) {
            return;
        }
        console.log("codeScanned:", barcodeDecoder.barcode, "type:", barcodeDecoder.barcodeTypeString);
        if (debugMode) {
            scanMessage.show(barcodeDecoder.barcodeTypeString + "\n" + barcodeDecoder.barcode, 5000, "white");
        } else {
            scanMessage.show(barcodeDecoder.barcode, undefined, "green");
            codeScanned(barcodeDecoder.barcode);
        }
    }

    implicitWidth: 100
    implicitHeight: 100
    color: "black"

    Component.onCompleted: {
        var cameras = QtMultimedia.availableCameras;
        var index = CameraRules.chooseCamera(cameras, camera.deviceId);
        if (index >= 0) {
            if (cameras[index].deviceId === camera.deviceId) {
                console.log("camera device found:", index, cameras[index].deviceId);
            }
            camera.deviceId = cameras[index].deviceId;
            camera.start();
        }
        Qt.inputMethod.hide();
    }

    Component.onDestruction: {
        retryTimer.stop();
        camera.stop();
        captureFolder.removeFolder();
    }

    Camera {
        id: camera

        readonly property real zoom: opticalZoom * digitalZoom
        readonly property real maximumZoom: maximumOpticalZoom * maximumDigitalZoom

        function setZoom(newZoom) {
            var parts = CameraRules.splitZoom(newZoom, maximumOpticalZoom, maximumDigitalZoom);
            if (maximumOpticalZoom > 1) {
                opticalZoom = parts.optical;
            }
            if (maximumDigitalZoom > 1) {
                digitalZoom = parts.digital;
            }
        }

        cameraState: Camera.LoadedState
        focus.focusMode: Camera.FocusContinuous
        exposure.exposureCompensation: 0

        imageCapture.onImageSaved: decodeCapture(path)
        // A photo that cannot be taken counts as a failed attempt, so the
        // scan still ends instead of waiting for a picture.
        imageCapture.onCaptureFailed: {
            console.log("Barcode capture failed:", message);
            scanFailed();
        }

        Component.onCompleted: setZoom(defaultZoom)
        onDeviceIdChanged: debugMode = false
        onCameraStatusChanged: {
            if (cameraStatus === Camera.ActiveStatus) {
                scanMessage.show(qsTr("Touch to scan"), 5000);
            }
        }
    }

    VideoOutput {
        id: videoOutput

        anchors.fill: parent
        source: camera
        autoOrientation: true

        Rectangle {
            id: captureFrame

            readonly property int side: Math.min(videoOutput.contentRect.width, videoOutput.contentRect.height) * 9 / 10 + 10

            x: ((videoOutput.width - side) | 0) >> 1
            y: ((videoOutput.height - side) | 0) >> 1
            width: side
            height: side
            color: "transparent"
            radius: 10
            border.width: 0
        }

        XFormText {
            objectName: "zoomLabel"
            anchors {
                left: captureFrame.left
                right: captureFrame.right
                top: captureFrame.bottom
                topMargin: 10
            }
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("%1x").arg(camera.zoom)
            color: markerColor
        }

        Repeater {
            visible: debugMode
            model: debugMode ? camera.focus.focusZones : null

            Rectangle {
                property rect area: videoOutput.mapNormalizedRectToItem(modelData.area)

                x: area.x
                y: area.y
                width: area.width
                height: area.height
                color: "transparent"
                border {
                    width: 2
                    color: modelData.status === Camera.FocusAreaFocused ? "green" : "white"
                }
            }
        }

        PinchArea {
            id: pinchArea

            property real pinchInitialZoom: 1
            property real pinchScale: 1

            anchors.fill: captureFrame
            onPinchStarted: {
                pinchInitialZoom = camera.zoom;
                pinchScale = 1;
            }
            onPinchUpdated: {
                pinchScale = pinch.scale;
                camera.setZoom(pinchInitialZoom * pinchScale);
            }

            MouseArea {
                anchors.fill: parent
                enabled: camera.cameraStatus === Camera.ActiveStatus
                hoverEnabled: true
                cursorShape: containsMouse ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: startScanning()
            }
        }

        MouseArea {
            anchors {
                left: parent.left
                right: parent.right
                top: captureFrame.bottom
                bottom: parent.bottom
            }
            onPressAndHold: toggleDebugMode()
            onClicked: {
                if (!debugMode) {
                    return;
                }
                camera.unlock();
                camera.focus.focusMode = camera.focus.focusMode !== Camera.FocusAuto ? Camera.FocusAuto
                                                                                     : Camera.FocusContinuous;
            }
        }
    }

    Item {
        readonly property int frameSize: videoOutput.contentRect.height > videoOutput.contentRect.width
                                         ? 0.9 * videoOutput.contentRect.width : 0.9 * videoOutput.contentRect.height

        z: 100
        anchors.centerIn: videoOutput
        width: frameSize
        height: frameSize

        XFormBarcodeScanMarker {
            anchors { left: parent.left; top: parent.top }
            rotation: 0
            color: markerColor
        }

        XFormBarcodeScanMarker {
            anchors { right: parent.right; top: parent.top }
            rotation: 90
            color: markerColor
        }

        XFormBarcodeScanMarker {
            anchors { left: parent.left; bottom: parent.bottom }
            rotation: 270
            color: markerColor
        }

        XFormBarcodeScanMarker {
            anchors { right: parent.right; bottom: parent.bottom }
            rotation: 180
            color: markerColor
        }
    }

    XFormCameraDebugInfo {
        id: debugInfo

        objectName: "debugInfo"
        anchors {
            right: parent.right
            bottom: parent.bottom
        }
        camera: camera
        visible: debugMode
    }

    XFormFaderMessage {
        id: scanMessage

        anchors.centerIn: parent
    }

    ImageObject {
        id: imageObject
    }

    BarcodeDecoder {
        id: barcodeDecoder

        property int _decodeHints: BarcodeDecoder.DecodeHintQR_CODE | BarcodeDecoder.DecodeHintTryHarder
        property bool rotated: false
        readonly property bool has1D: (decodeHints & (BarcodeDecoder.DecodeHintCODABAR | BarcodeDecoder.DecodeHintCODE_39
            | BarcodeDecoder.DecodeHintCODE_93 | BarcodeDecoder.DecodeHintCODE_128 | BarcodeDecoder.DecodeHintEAN_8
            | BarcodeDecoder.DecodeHintEAN_13 | BarcodeDecoder.DecodeHintITF | BarcodeDecoder.DecodeHintMAXICODE
            | BarcodeDecoder.DecodeHintRSS_14 | BarcodeDecoder.DecodeHintRSS_EXPANDED | BarcodeDecoder.DecodeHintUPC_A
            | BarcodeDecoder.DecodeHintUPC_E | BarcodeDecoder.DecodeHintUPC_EAN_EXTENSION)) !== 0

        decodeHints: _decodeHints
        onStatusChanged: onDecoderStatus()
    }

    // The view's own folder for still photos, named once per view so that no
    // other process or view can put a picture in its place.
    FileFolder {
        id: captureFolder

        path: Velkit.temporaryFolder.filePath("tallyform-barcode-" + Velkit.createUuidString(2))
    }

    ProgressBar {
        id: scanProgress

        readonly property real progress: value / retryDuration

        anchors {
            left: parent.left
            right: parent.right
            top: parent.top
            margins: 10 * Velkit.displayScaleFactor
        }
        visible: false
        minimumValue: 0
        maximumValue: retryDuration
    }

    Timer {
        id: retryTimer

        interval: 250
        repeat: false
        running: false
        triggeredOnStart: false
        onTriggered: scan()
    }
}
