import QtQuick 2.15
import QtTest 1.15
import QtMultimedia 5.15

import "../../../../../app/qml/XForms/media"

// The camera debug panel on a camera stand-in whose supported modes the test
// chooses, and on a real camera without a device.
Item {
    id: root

    width: 400
    height: 600

    Component {
        id: cameraStandIn

        QtObject {
            property string displayName: "Stand-in camera"
            property int position: Camera.BackFace
            property int lockStatus: Camera.Unlocked
            property real digitalZoom: 1.5
            property real maximumDigitalZoom: 4
            property real opticalZoom: 1
            property real maximumOpticalZoom: 1
            property QtObject flash: QtObject {
                property bool ready: true
                property int mode: Camera.FlashOff
            }
            property QtObject focus: QtObject {
                property int focusMode: Camera.FocusContinuous
                property int focusPointMode: Camera.FocusPointCustom
                property point customFocusPoint: Qt.point(0.25, 0.75)
                property var supportedModes: [Camera.FocusAuto]
                property var supportedPointModes: [Camera.FocusPointAuto, Camera.FocusPointCenter]
                // Filled without a change signal, so that asking is no
                // binding loop.
                property var asked: []

                function isFocusModeSupported(mode) {
                    asked.push(mode);
                    return supportedModes.indexOf(mode) >= 0;
                }

                function isFocusPointModeSupported(mode) {
                    return supportedPointModes.indexOf(mode) >= 0;
                }
            }
        }
    }

    Component {
        id: panelComponent

        XFormCameraDebugInfo {}
    }

    Component {
        id: cameraComponent

        Camera {
            cameraState: Camera.UnloadedState
        }
    }

    TestCase {
        id: testCase

        name: "XFormCameraDebugInfo"
        when: windowShown

        function line(panel, name) {
            var item = findChild(panel, name);
            verify(item, name);
            return item;
        }

        // The texts of the lines shown, top to bottom.
        function shownLines(panel) {
            var column = panel.children[1];
            var texts = [];
            for (var i = 0; i < column.children.length; i++) {
                var child = column.children[i];
                if (child.text !== undefined && child.visible) {
                    texts.push(child.text);
                }
            }
            return texts;
        }

        function test_linesOfAStandInCamera() {
            var camera = createTemporaryObject(cameraStandIn, testCase);
            var panel = createTemporaryObject(panelComponent, root, { camera: camera });
            // Supports only automatic focus, is in continuous mode: auto plain,
            // continuous bold and italic, the other modes hidden.
            compare(shownLines(panel), [
                "Stand-in camera", "Position: Back Face", "Lock Status: " + Camera.Unlocked,
                "Digital Zoom: 1.5 Max: 4", "Optical Zoom: 1 Max: 1", "Flash Mode: " + Camera.FlashOff,
                "Focus Mode: " + Camera.FocusContinuous, "8 Auto", "16 Continuous",
                "Focus Point Mode: " + Camera.FocusPointCustom, "0 Auto", "1 Center", "3 Custom (0.25, 0.75)"
            ]);
            var auto = line(panel, "focusModeAuto");
            verify(!auto.font.bold && !auto.font.italic);
            var continuous = line(panel, "focusModeContinuous");
            verify(continuous.font.bold && continuous.font.italic);
            verify(line(panel, "focusPointCustom").font.bold);
            verify(panel.width > 0 && panel.height > 0);
            compare(panel.height, panel.children[1].height);

            // A flash that is not ready has no line; the lines below move up.
            camera.flash.ready = false;
            verify(!line(panel, "flashLine").visible);
            compare(shownLines(panel)[5], "Focus Mode: " + Camera.FocusContinuous);
            camera.position = Camera.FrontFace;
            compare(line(panel, "positionLine").text, "Position: Front Face");
        }

        function test_macroLineSwitchesOnlyWhenSupported() {
            var camera = createTemporaryObject(cameraStandIn, testCase);
            var panel = createTemporaryObject(panelComponent, root, { camera: camera });
            var macro = line(panel, "focusModeMacro");
            verify(!macro.visible);
            mouseClick(macro);
            compare(camera.focus.focusMode, Camera.FocusContinuous);

            camera.focus.supportedModes = [Camera.FocusAuto, Camera.FocusMacro];
            // Support is asked again when the panel is shown again.
            panel.visible = false;
            panel.visible = true;
            verify(macro.visible && !macro.font.italic && !macro.font.bold);
            mouseClick(macro);
            compare(camera.focus.focusMode, Camera.FocusMacro);
            verify(macro.font.bold);
            verify(!line(panel, "focusModeContinuous").visible);
        }

        function test_hiddenPanelAsksNothing() {
            var camera = createTemporaryObject(cameraStandIn, testCase);
            var panel = createTemporaryObject(panelComponent, root, { camera: camera, visible: false });
            compare(camera.focus.asked.length, 0);
            panel.visible = true;
            verify(camera.focus.asked.indexOf(Camera.FocusMacro) >= 0);
        }

        function test_cameraWithoutADevice() {
            var camera = createTemporaryObject(cameraComponent, testCase);
            var panel = createTemporaryObject(panelComponent, root, { camera: camera });
            compare(line(panel, "positionLine").text, "Position: Unspecified");
            verify(!line(panel, "flashLine").visible);
        }
    }
}
