import QtQuick 2.3
import QtQuick.Controls 1.2
import QtMultimedia 5.0
import Terrix.Velkit 1.0

// A heading over a slider from -1 to 1 in steps of 0.2, for the camera's
// image-processing levels.
Column {
    property alias label: heading.text
    property alias value: slider.value
    readonly property alias slider: slider

    width: parent ? parent.width : implicitWidth
    spacing: 5

    CameraPropertySection {
        id: heading
    }

    Slider {
        id: slider

        width: parent.width
        minimumValue: -1
        maximumValue: 1
        stepSize: 0.2
        tickmarksEnabled: true
        updateValueWhileDragging: true
    }
}
