import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.15
import QtMultimedia 5.15
import QtSensors 5.15
import QtGraphicalEffects 1.0

import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../location"
import "../widgets"
import "XFormCamera.js" as CameraRules

// The full-page camera of a form: a live preview, one still photo into
// imagesFolder named prefix-YYYYMMDD-hhmmss.jpg (UTC), tagged with the date,
// the last position fix and the compass direction, reported by captured()
// before the page pops itself. The back button pops it without a photo.
Rectangle {
    id: page

    property string title: "Camera"
    property FileFolder imagesFolder
    property string imagePrefix: "Image"
    property string makerNote: ""
    property color accentColor: xform.style.titleBackgroundColor
    property color barTextColor: xform.style.titleTextColor
    property color barBackgroundColor: Velkit.alphaColor(accentColor, 0.75)
    readonly property bool isDesktop: CameraRules.isDesktop(Qt.platform.os)
    property size resolution: Qt.size(0, 0)
    // The position record of the last fix, undefined while there is none.
    property var location
    property real compassAzimuth: NaN
    // True from the shutter until the photo is saved or the capture fails:
    // the shutter waits, so one press gives at most one photo.
    readonly property bool capturing: internal.capturing

    readonly property alias camera: camera
    readonly property alias positionSourceConnection: positionSourceConnection
    readonly property alias compass: compass
    readonly property alias cameraControls: cameraControls
    readonly property alias cameraComboBox: cameraComboBox
    readonly property alias shutterButton: shutterButton
    readonly property alias positionButton: positionButton

    signal captured(string path, url url)

    color: "black"

    QtObject {
        id: internal

        property bool capturing: false
    }

    function zeroPad(num, places) {
        return CameraRules.zeroPad(num, places);
    }

    function captureImage() {
        if (internal.capturing) {
            return;
        }
        captureMessage.show(qsTr("Capturing image"));
        var name = CameraRules.freeFileName(CameraRules.imageFileName(imagePrefix, new Date()), function (candidate) {
            return imagesFolder.fileExists(candidate);
        });
        internal.capturing = true;
        camera.imageCapture.captureToLocation(imagesFolder.filePath(name));
    }

    function closeControl() {
        camera.stop();
        if (parent && parent.pop) {
            parent.pop();
        }
    }

    // Tags the saved photo: date, program, title, maker note and the last
    // fix when one is known, the compass direction when there is one. A
    // photo with neither is left as the camera wrote it.
    function updateExif(filePath) {
        exifInfo.load(filePath);
        var tagged = false;
        if (location) {
            exifInfo.setImageValue(ExifInfo.ImageDateTime, new Date());
            exifInfo.setImageValue(ExifInfo.ImageSoftware, app.info.title);
            exifInfo.setImageValue(ExifInfo.ImageXPTitle, title);
            exifInfo.setExtendedValue(ExifInfo.ExtendedDateTimeOriginal, new Date());
            exifInfo.setExtendedValue(ExifInfo.ExtendedDateTimeDigitized, new Date());
            if (makerNote > "") {
                exifInfo.setExtendedValue(ExifInfo.ExtendedMakerNote, makerNote);
            }
            exifInfo.setGpsValue(ExifInfo.GpsDateStamp, location.timestamp);
            exifInfo.setGpsValue(ExifInfo.GpsTimeStamp, location.timestamp);
            exifInfo.setGpsValue(ExifInfo.GpsMapDatum, location.datum);
            exifInfo.gpsLongitude = location.longitude;
            exifInfo.gpsLatitude = location.latitude;
            if (location.altitudeValid) {
                exifInfo.gpsAltitude = location.altitude;
            }
            if (location.horizontalAccuracyValid) {
                exifInfo.setGpsValue(ExifInfo.GpsHorizontalPositionError, location.horizontalAccuracy);
            }
            if (location.speedValid) {
                exifInfo.setGpsValue(ExifInfo.GpsSpeed, location.speed * 3.6);
                exifInfo.setGpsValue(ExifInfo.GpsSpeedRef, "K");
            }
            if (location.directionValid) {
                exifInfo.setGpsValue(ExifInfo.GpsTrack, location.direction);
                exifInfo.setGpsValue(ExifInfo.GpsTrackRef, "T");
            }
            tagged = true;
        }
        if (isFinite(compassAzimuth)) {
            exifInfo.setGpsValue(ExifInfo.GpsImageDirection, compassAzimuth);
            exifInfo.setGpsValue(ExifInfo.GpsImageDirectionRef, "M");
            tagged = true;
        }
        if (!tagged) {
            return;
        }
        exifInfo.save(filePath);
        console.log("EXIF info updated:", filePath, "location:", JSON.stringify(location, undefined, 2),
                    "compassAzimuth:", compassAzimuth);
    }

    Component.onCompleted: {
        positionSourceConnection.activate();
        compass.start();
        var savedId = app.settings.value("Camera/deviceId", "");
        var cameras = QtMultimedia.availableCameras;
        var index = CameraRules.chooseCamera(cameras, savedId);
        if (index >= 0) {
            if (cameras[index].deviceId === savedId) {
                console.log("camera device found:", index, camera.deviceId);
            }
            camera.deviceId = cameras[index].deviceId;
        }
        Qt.inputMethod.hide();
        console.log("resolution:", resolution.width, "x", resolution.height);
    }

    Component.onDestruction: {
        app.settings.setValue("Camera/deviceId", camera.deviceId);
        if (compass.active) {
            compass.stop();
        }
    }

    Camera {
        id: camera

        cameraState: cameraWindow.visible ? Camera.ActiveState : Camera.UnloadedState
        captureMode: Camera.CaptureStillImage
        imageProcessing.whiteBalanceMode: CameraImageProcessing.WhiteBalanceFlash
        exposure.exposureCompensation: -1
        exposure.exposureMode: Camera.ExposurePortrait
        flash.mode: Camera.FlashRedEyeReduction

        imageCapture {
            onImageSaved: {
                var url = Velkit.resolvedPathUrl(path);
                console.log("onImageSaved", requestId, path, url, page.resolution.width, "x", page.resolution.height);
                internal.capturing = false;
                page.updateExif(path);
                page.captured(path, url);
                page.closeControl();
            }

            onCaptureFailed: {
                console.log("Capture failed:", requestId, message);
                internal.capturing = false;
            }

            onImageMetadataAvailable: console.log("metadata:", requestId, ":", key, "=", value)
            onCapturedImagePathChanged: console.log("Camera image path changed: ", camera.imageCapture.capturedImagePath)
        }

        onError: {
            console.log("Camera error:", errorCode, errorString);
            internal.capturing = false;
        }

        Component.onCompleted: {
            if (page.resolution.width > 0 && page.resolution.height > 0) {
                imageCapture.resolution = page.resolution;
            }
        }
    }

    XFormPositionSourceConnection {
        id: positionSourceConnection

        positionSourceManager: xform.positionSourceManager

        function updateLocation(position) {
            console.log("Updating camera position:", JSON.stringify(position));
            release();
            var coordinate = position.coordinate;
            page.location = {
                "latitude": coordinate.latitude,
                "longitude": coordinate.longitude,
                "altitude": coordinate.altitude,
                "altitudeValid": position.altitudeValid,
                "datum": "WGS-84",
                "direction": position.direction,
                "directionValid": position.directionValid,
                "horizontalAccuracy": position.horizontalAccuracy,
                "horizontalAccuracyValid": position.horizontalAccuracyValid,
                "speed": position.speed,
                "speedValid": position.speedValid,
                "timestamp": position.timestamp
            };
        }

        onNewPosition: updateLocation(position)
    }

    Compass {
        id: compass

        onReadingChanged: {
            if (connectedToBackend && reading) {
                page.compassAzimuth = Math.round(reading.azimuth * 100) / 100;
            }
        }
    }

    ExifInfo {
        id: exifInfo
    }

    Item {
        id: cameraWindow

        anchors.fill: parent
        z: 88

        Rectangle {
            anchors.fill: parent
            color: "black"

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                Rectangle {
                    id: titleBar

                    property real buttonHeight: 35 * Velkit.displayScaleFactor

                    Layout.fillWidth: true
                    Layout.preferredHeight: titleColumn.height + 5
                    color: "transparent"

                    Column {
                        id: titleColumn

                        anchors {
                            left: parent.left
                            right: parent.right
                            top: parent.top
                            margins: 2
                        }

                        RowLayout {
                            width: parent.width

                            XFormImageButton {
                                id: backButton

                                objectName: "backButton"
                                Layout.preferredWidth: titleBar.buttonHeight
                                Layout.preferredHeight: titleBar.buttonHeight
                                source: "../images/back.png"
                                color: xform.style.titleTextColor

                                onClicked: page.closeControl()
                            }

                            Item {
                                Layout.fillWidth: true
                                Layout.preferredHeight: titleBar.buttonHeight

                                XFormCameraComboBox {
                                    id: cameraComboBox

                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.min(parent.width, 300 * Velkit.displayScaleFactor)
                                    camera: camera

                                    onActivated: {
                                        visible = false;
                                        cameraControls.switchButton.visible = true;
                                    }
                                }
                            }

                            XFormCameraControls {
                                id: cameraControls

                                Layout.preferredHeight: titleBar.buttonHeight
                                Layout.margins: 5 * Velkit.displayScaleFactor
                                Layout.leftMargin: 10 * Velkit.displayScaleFactor
                                Layout.rightMargin: 10 * Velkit.displayScaleFactor
                                spacing: 25 * Velkit.displayScaleFactor
                                camera: camera

                                onSelectCamera: {
                                    cameraComboBox.visible = true;
                                    switchButton.visible = false;
                                }
                            }

                            Item {
                                Layout.preferredWidth: titleBar.buttonHeight
                                Layout.preferredHeight: titleBar.buttonHeight

                                XFormImageButton {
                                    id: positionButton

                                    anchors.fill: parent
                                    visible: positionSourceConnection.valid
                                    source: positionSourceConnection.active ? "../images/position-on.png"
                                                                            : "../images/position-off.png"
                                    color: xform.style.titleTextColor

                                    onClicked: {
                                        if (positionSourceConnection.active) {
                                            positionSourceConnection.release();
                                        } else {
                                            positionSourceConnection.activate();
                                        }
                                    }
                                }

                                BusyIndicator {
                                    anchors.fill: parent
                                    visible: positionButton.visible && running
                                    running: positionSourceConnection.active
                                }
                            }
                        }
                    }
                }

                VideoOutput {
                    id: videoOutput

                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    source: camera
                    autoOrientation: true
                    fillMode: VideoOutput.PreserveAspectFit
                    focus: visible

                    MouseArea {
                        anchors.fill: parent
                    }

                    Component.onCompleted: console.log("pic Orientation:", orientation, Qt.platform.os)
                }

                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 80 * Velkit.displayScaleFactor

                    XFormImageButton {
                        id: shutterButton

                        anchors.centerIn: parent
                        width: 50 * Velkit.displayScaleFactor
                        height: width
                        enabled: !page.capturing
                        opacity: enabled ? 1 : 0.5
                        source: "../images/camera-click.png"
                        color: xform.style.titleTextColor

                        onClicked: page.captureImage()
                    }
                }
            }
        }

        BusyIndicator {
            anchors.centerIn: parent
            visible: !camera.imageCapture.ready
            running: visible
        }

        XFormFaderMessage {
            id: captureMessage

            anchors.centerIn: parent
        }
    }
}
