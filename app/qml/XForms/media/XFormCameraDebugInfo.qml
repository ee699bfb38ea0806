import QtQuick 2.15
import QtMultimedia 5.15

// A translucent panel of what a camera reports: name, position, lock
// status, zoom, flash and focus, and which focus modes and focus-point modes
// it supports. The current mode is bold, an unsupported one italic; a mode
// line shows when it is supported or current. Support is asked only while
// the panel is shown, and asked anew each time it is shown again. A click
// on the macro line switches the camera to macro focus; nothing else acts.
Item {
    id: debugPanel

    property color debugColor: "white"
    // The Qt Multimedia Camera described (or an object of the same shape).
    property var camera
    readonly property alias _debugMode: debugPanel.visible

    // One focus mode or focus-point mode line. (An inline component does
    // not see the panel's ids: the lines are coloured where they are used.)
    component ModeLine: Text {
        property int mode
        property int currentMode
        property bool isSupported

        font.bold: currentMode === mode
        font.italic: !isSupported
        visible: font.bold || isSupported
    }

    readonly property var _focus: camera ? camera.focus : null

    function positionText(position) {
        switch (position) {
        case Camera.FrontFace:
            return "Front Face";
        case Camera.BackFace:
            return "Back Face";
        default:
            return "Unspecified";
        }
    }

    // Both read _debugMode, so a binding that calls them asks the camera
    // again each time the panel is shown.
    function focusModeSupported(mode) {
        return _debugMode && !!_focus && _focus.isFocusModeSupported(mode);
    }

    function focusPointModeSupported(mode) {
        return _debugMode && !!_focus && _focus.isFocusPointModeSupported(mode);
    }

    width: debugInfo.width
    height: debugInfo.height

    Rectangle {
        anchors.fill: parent
        color: "#60FFFFFF"
        radius: 4
    }

    Column {
        id: debugInfo

        Text {
            objectName: "nameLine"
            color: debugColor
            text: camera ? camera.displayName : ""
        }

        Text {
            objectName: "positionLine"
            color: debugColor
            text: "Position: " + positionText(camera ? camera.position : Camera.UnspecifiedPosition)
        }

        Text {
            color: debugColor
            text: "Lock Status: " + (camera ? camera.lockStatus : "")
        }

        Text {
            color: debugColor
            text: camera ? "Digital Zoom: " + camera.digitalZoom + " Max: " + camera.maximumDigitalZoom : ""
        }

        Text {
            color: debugColor
            text: camera ? "Optical Zoom: " + camera.opticalZoom + " Max: " + camera.maximumOpticalZoom : ""
        }

        Text {
            objectName: "flashLine"
            color: debugColor
            visible: !!camera && camera.flash.ready
            text: camera ? "Flash Mode: " + camera.flash.mode : ""
        }

        Text {
            color: debugColor
            text: "Focus Mode: " + (_focus ? _focus.focusMode : "")
        }

        Repeater {
            model: [
                { mode: Camera.FocusManual, name: "Manual" },
                { mode: Camera.FocusHyperfocal, name: "Hyperfocal" },
                { mode: Camera.FocusAuto, name: "Auto" },
                { mode: Camera.FocusInfinity, name: "Infinity" },
                { mode: Camera.FocusContinuous, name: "Continuous" }
            ]

            ModeLine {
                objectName: "focusMode" + modelData.name
                color: debugColor
                mode: modelData.mode
                currentMode: _focus ? _focus.focusMode : -1
                isSupported: focusModeSupported(mode)
                text: mode + " " + modelData.name
            }
        }

        ModeLine {
            id: macroLine

            objectName: "focusModeMacro"
            color: debugColor
            mode: Camera.FocusMacro
            currentMode: _focus ? _focus.focusMode : -1
            isSupported: focusModeSupported(mode)
            text: mode + " Macro"

            MouseArea {
                anchors.fill: parent
                enabled: macroLine.isSupported
                onClicked: _focus.focusMode = Camera.FocusMacro
            }
        }

        Text {
            color: debugColor
            text: "Focus Point Mode: " + (_focus ? _focus.focusPointMode : "")
        }

        Repeater {
            model: [
                { mode: Camera.FocusPointAuto, name: "Auto" },
                { mode: Camera.FocusPointCenter, name: "Center" },
                { mode: Camera.FocusPointFaceDetection, name: "Face Detection" },
                { mode: Camera.FocusPointCustom, name: "Custom" }
            ]

            ModeLine {
                objectName: "focusPoint" + modelData.name.replace(" ", "")
                color: debugColor
                mode: modelData.mode
                currentMode: _focus ? _focus.focusPointMode : -1
                isSupported: focusPointModeSupported(mode)
                text: mode + " " + modelData.name + (mode === Camera.FocusPointCustom && _focus
                                                     ? " (" + _focus.customFocusPoint.x + ", "
                                                       + _focus.customFocusPoint.y + ")" : "")
            }
        }
    }
}
