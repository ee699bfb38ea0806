import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtMultimedia 5.15

import Terrix.Velkit 1.0

import "../widgets"
import "XFormCamera.js" as CameraRules

// The flash and switch-camera buttons of a camera page. With more than two
// cameras the switch button asks the page for a chooser (selectCamera);
// with two it toggles between them.
RowLayout {
    id: controls

    // The Qt Multimedia Camera acted on (or an object of the same shape).
    property var camera
    // The cameras to choose from.
    property var cameras: QtMultimedia.availableCameras
    property alias flashButton: flashButton
    property alias switchButton: switchButton
    property bool flashActive: false
    property real buttonSize: 35 * Velkit.displayScaleFactor

    // Flash, torch and video light together: whatever light the device has.
    readonly property int flashOnMode: Camera.FlashOn | Camera.FlashTorch | Camera.FlashVideoLight

    signal selectCamera()

    function toggleFlash() {
        flashActive = !flashActive;
        camera.flash.mode = flashActive ? flashOnMode : Camera.FlashOff;
    }

    function switchCamera() {
        var index = CameraRules.nextCamera(cameras, camera ? camera.deviceId : undefined);
        if (index < 0) {
            return;
        }
        camera.stop();
        camera.deviceId = cameras[index].deviceId;
        camera.start();
    }

    XFormImageButton {
        id: flashButton

        Layout.preferredWidth: controls.buttonSize
        Layout.preferredHeight: controls.buttonSize
        Layout.alignment: Qt.AlignHCenter
        visible: !!controls.camera && controls.camera.flash.ready
        source: controls.flashActive ? "../images/camera_flash_fill.png" : "../images/camera_flash_off.png"
        color: "white"

        onClicked: controls.toggleFlash()
    }

    XFormImageButton {
        id: switchButton

        Layout.preferredWidth: controls.buttonSize
        Layout.preferredHeight: controls.buttonSize
        Layout.alignment: Qt.AlignHCenter
        visible: !!controls.cameras && controls.cameras.length > 1
        source: "../images/camera-switch-filled.png"
        color: "white"

        onClicked: {
            if (controls.cameras.length > 2) {
                controls.selectCamera();
            } else {
                controls.switchCamera();
            }
        }
    }
}
