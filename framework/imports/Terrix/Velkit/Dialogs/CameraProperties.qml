import QtQuick 2.3
import QtQuick.Controls 1.2
import QtMultimedia 5.0
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

// The capture dialog's camera settings: flash, white balance, the image
// processing levels, the picture's orientation and the camera device. Every
// row shows what the camera (or the video output) holds and writes the
// user's change to it; a mode the camera refuses is simply not shown.
Column {
    id: cameraProperties

    property var camera
    property var videoOutput

    width: parent ? parent.width : implicitWidth
    spacing: 8

    Component.onCompleted: {
        if (!camera)
            console.error("No Camera");
    }

    CameraPropertyChooser {
        objectName: "flashChooser"
        label: qsTr("Flash")
        value: cameraProperties.camera ? cameraProperties.camera.flash.mode : undefined
        model: [
            { label: qsTr("Auto"), value: Camera.FlashAuto, icon: "images/camera_flash_auto.png" },
            { label: qsTr("Off"), value: Camera.FlashOff, icon: "images/camera_flash_off.png" },
            { label: qsTr("Red Eye"), value: Camera.FlashRedEyeReduction, icon: "images/camera_flash_redeye.png" },
            { label: qsTr("Fill"), value: Camera.FlashFill, icon: "images/camera_flash_fill.png" }
        ]

        onSelected: {
            if (cameraProperties.camera)
                cameraProperties.camera.flash.mode = value;
        }
    }

    CameraPropertyChooser {
        objectName: "whiteBalanceChooser"
        label: qsTr("White Balance")
        value: cameraProperties.camera ? cameraProperties.camera.imageProcessing.whiteBalanceMode : undefined
        model: [
            { label: qsTr("Auto"), value: CameraImageProcessing.WhiteBalanceAuto, icon: "images/camera_auto_mode.png" },
            { label: qsTr("Sunlight"), value: CameraImageProcessing.WhiteBalanceSunlight, icon: "images/camera_white_balance_sunny.png" },
            { label: qsTr("Cloudy"), value: CameraImageProcessing.WhiteBalanceCloudy, icon: "images/camera_white_balance_cloudy.png" },
            { label: qsTr("Tungsten"), value: CameraImageProcessing.WhiteBalanceTungsten, icon: "images/camera_white_balance_incandescent.png" },
            { label: qsTr("Fluorescent"), value: CameraImageProcessing.WhiteBalanceFluorescent, icon: "images/camera_white_balance_flourescent.png" }
        ]

        onSelected: {
            if (cameraProperties.camera)
                cameraProperties.camera.imageProcessing.whiteBalanceMode = value;
        }
    }

    CameraPropertySlider {
        id: contrastSlider

        objectName: "contrastSlider"
        label: qsTr("Contrast")
        onValueChanged: write("contrast", value)
    }

    CameraPropertySlider {
        id: saturationSlider

        objectName: "saturationSlider"
        label: qsTr("Saturation")
        onValueChanged: write("saturation", value)
    }

    CameraPropertySlider {
        id: sharpeningSlider

        objectName: "sharpeningSlider"
        label: qsTr("Sharpening")
        onValueChanged: write("sharpeningLevel", value)
    }

    CameraPropertySection {
        text: qsTr("Orientation")
    }

    Switch {
        id: autoOrientationSwitch

        objectName: "autoOrientationSwitch"
        onCheckedChanged: {
            if (cameraProperties.videoOutput && cameraProperties.videoOutput.autoOrientation !== checked)
                cameraProperties.videoOutput.autoOrientation = checked;
        }
    }

    CameraPropertyText {
        objectName: "orientationText"
        text: cameraProperties.videoOutput
              ? qsTr("Orientation:") + cameraProperties.videoOutput.orientation + " " + cameraProperties.videoOutput.autoOrientation
              : ""
    }

    CameraPropertySection {
        text: qsTr("Camera")
    }

    CameraComboBox {
        objectName: "cameraComboBox"
        camera: cameraProperties.camera
        width: cameraProperties.width
    }

    // The rows follow the camera also after the user moved them.
    Binding {
        target: contrastSlider
        property: "value"
        value: cameraProperties.camera ? cameraProperties.camera.imageProcessing.contrast : 0
        when: !!cameraProperties.camera
    }

    Binding {
        target: saturationSlider
        property: "value"
        value: cameraProperties.camera ? cameraProperties.camera.imageProcessing.saturation : 0
        when: !!cameraProperties.camera
    }

    Binding {
        target: sharpeningSlider
        property: "value"
        value: cameraProperties.camera ? cameraProperties.camera.imageProcessing.sharpeningLevel : 0
        when: !!cameraProperties.camera
    }

    Binding {
        target: autoOrientationSwitch
        property: "checked"
        value: cameraProperties.videoOutput ? cameraProperties.videoOutput.autoOrientation : false
        when: !!cameraProperties.videoOutput
    }

    function write(setting, value) {
        if (camera && camera.imageProcessing[setting] !== value)
            camera.imageProcessing[setting] = value;
    }
}
