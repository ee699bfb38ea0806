import QtQuick 2.15
import QtTest 1.15
import QtMultimedia 5.15

import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/media"
import "../../../../../app/qml/XForms/media/XFormCamera.js" as CameraRules
import "../standins"

// The camera pages' rules without a camera: photo names, the camera to start
// with and the next one, the zoom a drag asks for; the flash and switch
// buttons on a camera stand-in; the zoom bar's groove and label.
Item {
    id: root

    width: 400
    height: 400

    ControlFormViewStandIn {
        id: xform

        anchors.fill: parent
    }

    TestCase {
        id: testCase

        name: "XFormCamera"
        when: windowShown

        // A Qt Multimedia Camera as the controls use it.
        Component {
            id: cameraStandIn

            QtObject {
                property string deviceId: ""
                property var calls: []
                property QtObject flash: QtObject {
                    property bool ready: true
                    property int mode: Camera.FlashRedEyeReduction
                }

                function stop() {
                    calls.push("stop " + deviceId);
                }

                function start() {
                    calls.push("start " + deviceId);
                }
            }
        }

        Component {
            id: controlsComponent

            XFormCameraControls {}
        }

        Component {
            id: comboBoxComponent

            XFormCameraComboBox {}
        }

        Component {
            id: zoomComponent

            XFormCameraZoomControl {
                width: 100
                height: 400
            }
        }

        readonly property var front: ({ "deviceId": "front", "displayName": "Front", "position": Camera.FrontFace })
        readonly property var back: ({ "deviceId": "back", "displayName": "Back", "position": Camera.BackFace })
        readonly property var other: ({ "deviceId": "usb", "displayName": "USB", "position": Camera.UnspecifiedPosition })

        function test_backFaceIsQtMultimediasValue() {
            compare(CameraRules.backFace, Camera.BackFace);
        }

        function test_imageFileName_data() {
            return [
                { tag: "UTC parts", prefix: "site_photo", date: new Date(Date.UTC(2026, 2, 4, 5, 6, 7)),
                  name: "site_photo-20260304-050607.jpg" },
                // 00:30 on the 1st of January at UTC+2 is still the old year in UTC.
                { tag: "day before in UTC", prefix: "Image", date: new Date("2026-01-01T00:30:00+02:00"),
                  name: "Image-20251231-223000.jpg" },
                { tag: "empty prefix", prefix: "", date: new Date(Date.UTC(2026, 11, 31, 23, 59, 59)),
                  name: "-20261231-235959.jpg" }
            ];
        }

        function test_imageFileName(data) {
            compare(CameraRules.imageFileName(data.prefix, data.date), data.name);
        }

        function test_zeroPad() {
            compare(CameraRules.zeroPad(7, 2), "07");
            compare(CameraRules.zeroPad(2026, 2), "2026");
            compare(CameraRules.zeroPad(5, 4), "0005");
        }

        function test_freeFileName() {
            var taken = ["a-1.jpg", "a.jpg", "a-2.jpg"];
            var exists = function (name) { return taken.indexOf(name) >= 0; };
            compare(CameraRules.freeFileName("b.jpg", exists), "b.jpg");
            compare(CameraRules.freeFileName("a.jpg", exists), "a-3.jpg");
        }

        function test_chooseCamera_data() {
            return [
                { tag: "front, back, nothing saved: the back camera", cameras: [front, back], saved: "", index: 1 },
                { tag: "back, front, front saved: the back camera", cameras: [back, front], saved: "front", index: 0 },
                { tag: "front, back, front saved: the front camera", cameras: [front, back], saved: "front", index: 0 },
                { tag: "one front camera", cameras: [front], saved: "", index: 0 },
                { tag: "no back camera, none saved: the first", cameras: [other, front], saved: "x", index: 0 },
                { tag: "the saved one without a back camera", cameras: [front, other], saved: "usb", index: 1 },
                { tag: "no cameras", cameras: [], saved: "", index: -1 }
            ];
        }

        function test_chooseCamera(data) {
            compare(CameraRules.chooseCamera(data.cameras, data.saved), data.index);
        }

        function test_nextCamera_data() {
            return [
                { tag: "two toggle", cameras: [front, back], current: "front", index: 1 },
                { tag: "wraps round", cameras: [front, back], current: "back", index: 0 },
                { tag: "unlisted camera: index 1", cameras: [front, back, other], current: "gone", index: 1 },
                { tag: "unlisted, one camera: index 0", cameras: [front], current: "gone", index: 0 },
                { tag: "one camera restarts itself", cameras: [front], current: "front", index: 0 },
                { tag: "no cameras", cameras: [], current: "front", index: -1 }
            ];
        }

        function test_nextCamera(data) {
            compare(CameraRules.nextCamera(data.cameras, data.current), data.index);
        }

        function test_zoomValue_data() {
            return [
                { tag: "up by half the height", initial: 1, y: 200, value: Math.sqrt(5) },
                { tag: "up by the whole height stops at the maximum", initial: 1, y: 0, value: 4 },
                { tag: "down never below 1", initial: 1.5, y: 800, value: 1 },
                { tag: "down by half from 4", initial: 4, y: 600, value: 4 / Math.sqrt(5) },
                { tag: "no move", initial: 2.5, y: 400, value: 2.5 }
            ];
        }

        function test_zoomValue(data) {
            fuzzyCompare(CameraRules.zoomValue(data.initial, 400, data.y, 400, 4), data.value, 1e-9);
        }

        function test_splitZoom_data() {
            return [
                { tag: "optical first", zoom: 2, maxOptical: 3, maxDigital: 4, optical: 2, digital: 1 },
                { tag: "digital beyond the optical range", zoom: 6, maxOptical: 3, maxDigital: 4, optical: 3,
                  digital: 2 },
                { tag: "clamped to the product", zoom: 50, maxOptical: 3, maxDigital: 4, optical: 3, digital: 4 },
                { tag: "clamped to 1", zoom: 0.2, maxOptical: 3, maxDigital: 4, optical: 1, digital: 1 },
                { tag: "no optical zoom: all digital", zoom: 2, maxOptical: 1, maxDigital: 4, optical: 1,
                  digital: 2 },
                { tag: "no zoom at all", zoom: 2, maxOptical: 1, maxDigital: 1, optical: 1, digital: 1 }
            ];
        }

        function test_splitZoom(data) {
            var parts = CameraRules.splitZoom(data.zoom, data.maxOptical, data.maxDigital);
            compare(parts.optical, data.optical);
            compare(parts.digital, data.digital);
        }

        function test_isDesktop() {
            verify(CameraRules.isDesktop("linux"));
            verify(CameraRules.isDesktop("windows"));
            verify(CameraRules.isDesktop("osx"));
            verify(!CameraRules.isDesktop("android"));
            verify(!CameraRules.isDesktop("ios"));
            verify(!CameraRules.isDesktop("winrt"));
        }

        function test_flashTurnsAllLightsOnAndOff() {
            var camera = createTemporaryObject(cameraStandIn, testCase);
            var controls = createTemporaryObject(controlsComponent, root, { camera: camera, cameras: [front, back] });
            verify(controls.flashButton.visible);
            verify(!controls.flashActive);
            compare(controls.flashButton.source.toString().indexOf("camera_flash_off.png") >= 0, true);
            controls.flashButton.clicked();
            verify(controls.flashActive);
            compare(camera.flash.mode, Camera.FlashOn | Camera.FlashTorch | Camera.FlashVideoLight);
            verify(controls.flashButton.source.toString().indexOf("camera_flash_fill.png") >= 0);
            controls.flashButton.clicked();
            compare(camera.flash.mode, Camera.FlashOff);
            camera.flash.ready = false;
            verify(!controls.flashButton.visible);
        }

        function test_switchButton() {
            var camera = createTemporaryObject(cameraStandIn, testCase, { deviceId: "front" });
            var controls = createTemporaryObject(controlsComponent, root, { camera: camera, cameras: [] });
            var asked = 0;
            controls.selectCamera.connect(function () { asked++; });
            verify(!controls.switchButton.visible);
            controls.switchCamera();
            compare(camera.calls, []);

            controls.cameras = [front, back];
            verify(controls.switchButton.visible);
            controls.switchButton.clicked();
            compare(camera.deviceId, "back");
            controls.switchButton.clicked();
            compare(camera.deviceId, "front");
            compare(camera.calls, ["stop front", "start back", "stop back", "start front"]);
            compare(asked, 0);

            controls.cameras = [front, back, other];
            controls.switchButton.clicked();
            compare(asked, 1);
            compare(camera.deviceId, "front");
        }

        function test_chooserSelectsTheCameraInUseAndSwitches() {
            var camera = createTemporaryObject(cameraStandIn, testCase, { deviceId: "usb" });
            var comboBox = createTemporaryObject(comboBoxComponent, root, { camera: camera });
            comboBox.model = [front, back, other];
            verify(!comboBox.visible);
            comboBox.visible = true;
            compare(comboBox.currentIndex, 2);
            comboBox.visible = false;
            camera.deviceId = "gone";
            comboBox.visible = true;
            compare(comboBox.currentIndex, 2, "an unlisted camera keeps the index");
            comboBox.activated(1);
            compare(camera.deviceId, "back");
            compare(camera.calls, ["stop gone", "start back"]);
        }

        function test_zoomBar() {
            var zoom = createTemporaryObject(zoomComponent, root);
            verify(!zoom.visible);
            zoom.maximumZoom = 4;
            verify(zoom.visible);
            var values = [];
            zoom.zoomTo.connect(function (value) { values.push(value); });
            mousePress(zoom, 50, 300);
            mouseMove(zoom, 50, 100);
            mouseRelease(zoom, 50, 100);
            fuzzyCompare(values[values.length - 1], Math.sqrt(5), 1e-6);
            compare(zoom.currentZoom, 1);

            var groove = findChild(zoom, "groove");
            var label = findChild(zoom, "zoomText");
            // Zoom 1: an empty groove; the maximum fills the bar.
            compare(groove.height, 0);
            zoom.currentZoom = 4;
            compare(groove.height, 200);
            zoom.currentZoom = 2.5;
            compare(groove.height, 100);
            compare(label.text, "x2.5");
            zoom.currentZoom = 1.23456;
            compare(label.text, "x1.23");
        }
    }
}
