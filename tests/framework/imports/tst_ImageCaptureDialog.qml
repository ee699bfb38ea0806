import QtQuick 2.5
import QtTest 1.1
import QtMultimedia 5.5
import QtQuick.Dialogs 1.2
import Terrix.Velkit 1.0
import Terrix.Velkit.Dialogs 1.0

// The capture dialog and its camera panel without a camera device: the tests
// hand the camera's imageSaved a file, and drive the panel's rows with the
// dialog's real (device-less) camera or with stand-ins that take every value.
Item {
    id: root

    width: 800
    height: 600

    FileFolder {
        id: pictures

        path: Velkit.standardPaths.writableLocation(StandardPaths.PicturesLocation)
    }

    FileFolder {
        id: data

        url: Qt.resolvedUrl("data")
    }

    Component {
        id: dialogComponent

        ImageCaptureDialog {}
    }

    // A camera that takes every mode and level it is given.
    Component {
        id: cameraStandIn

        QtObject {
            property QtObject flash: QtObject {
                property int mode: Camera.FlashOff
            }
            property QtObject imageProcessing: QtObject {
                property int whiteBalanceMode: CameraImageProcessing.WhiteBalanceAuto
                property real contrast: 0
                property real saturation: 0
                property real sharpeningLevel: 0
            }
        }
    }

    Component {
        id: videoOutputStandIn

        QtObject {
            property int orientation: 0
            property bool autoOrientation: false
        }
    }

    SignalSpy {
        id: acceptedSpy

        signalName: "accepted"
    }

    SignalSpy {
        id: rejectedSpy

        signalName: "rejected"
    }

    TestCase {
        name: "ImageCaptureDialog"
        when: windowShown

        function createDialog() {
            var dialog = createTemporaryObject(dialogComponent, root);
            acceptedSpy.clear();
            acceptedSpy.target = dialog;
            rejectedSpy.clear();
            rejectedSpy.target = dialog;
            return dialog;
        }

        function openDialog() {
            var dialog = createDialog();
            dialog.open();
            tryCompare(dialog, "visible", true);
            return dialog;
        }

        function part(dialog, name) {
            var found = findChild(dialog.contentItem, name);
            verify(found, name);
            return found;
        }

        function panelOf(dialog) {
            return part(dialog, "cameraProperties");
        }

        function test_defaults() {
            var dialog = createDialog();
            compare(dialog.title, "Capture");
            compare(dialog.capturePath, pictures.path);
            compare(dialog.sizeRatio, 0.95);
            compare(dialog.fullScreen, false);
            compare(dialog.camera.captureMode, Camera.CaptureStillImage);
            compare(dialog.camera.cameraState, Camera.UnloadedState);
        }

        // One file per request: the time's name first, then -2, -3 … past
        // names taken on disk or already asked for.
        function test_captureFileNames() {
            var dialog = createDialog();
            var folder = Velkit.temporaryFolder.filePath("capture-" + Velkit.createUuidString(2));
            verify(Velkit.temporaryFolder.makePath(folder));
            dialog.capturePath = folder;
            var at = new Date(2016, 2, 14, 15, 30, 45);
            compare(dialog.capturePathFor(at), folder + "/IMG-20160314-153045.jpg");
            dialog.captureImage(at);
            compare(dialog.requestedPath, folder + "/IMG-20160314-153045.jpg");
            dialog.captureImage(at);
            compare(dialog.requestedPath, folder + "/IMG-20160314-153045-2.jpg");
            dialog.captureImage(at);
            compare(dialog.requestedPath, folder + "/IMG-20160314-153045-3.jpg");

            var later = new Date(2016, 2, 14, 15, 30, 46);
            verify(data.copyFile("wide.png", folder + "/IMG-20160314-153046.jpg"));
            verify(data.copyFile("wide.png", folder + "/IMG-20160314-153046-2.jpg"));
            dialog.captureImage(later);
            compare(dialog.requestedPath, folder + "/IMG-20160314-153046-3.jpg");
            compare(acceptedSpy.count, 0);
        }

        // Accepted when the camera reports the file saved, not at the shutter.
        function test_savedImageAccepts() {
            var dialog = openDialog();
            part(dialog, "shutterButton").clicked();
            compare(acceptedSpy.count, 0);
            verify(dialog.visible);

            var path = pictures.filePath("IMG-20260101-120000.jpg");
            dialog.camera.imageCapture.imageSaved(1, path);
            compare(dialog.imagePath, path);
            compare(dialog.imageUrl, Velkit.resolvedPathUrl(path));
            compare(acceptedSpy.count, 1);
            tryCompare(dialog, "visible", false);
            compare(dialog.camera.cameraState, Camera.UnloadedState);
        }

        function test_closeButtons() {
            var dialog = openDialog();
            compare(dialog.modality, Qt.WindowModal);
            var close = part(dialog, "closeButton");
            verify(close.visible);
            verify(part(dialog, "panelCloseButton").visible);
            dialog.modality = Qt.NonModal;
            verify(!close.visible);
            verify(!part(dialog, "panelCloseButton").visible);
            dialog.modality = Qt.WindowModal;
            close.clicked();
            compare(rejectedSpy.count, 1);
            compare(acceptedSpy.count, 0);
            compare(dialog.imagePath, "");
        }

        // Shown: slides in and fades in. Hidden: fades out in place, then
        // moves away; the settings button waits until it is gone.
        function test_settingsPanel() {
            var dialog = openDialog();
            var panel = part(dialog, "settingsPanel");
            var settings = part(dialog, "settingsButton");
            compare(panel.opacity, 0);
            compare(panel.x, -panel.width);
            verify(settings.visible);

            settings.clicked();
            tryVerify(function () { return !settings.visible; });
            tryCompare(panel, "opacity", 1);
            tryCompare(panel, "x", 0);

            part(dialog, "panelCloseButton").clicked();
            tryVerify(function () { return panel.opacity < 1; });
            verify(panel.shown);
            compare(panel.x, 0);
            verify(!settings.visible);
            tryCompare(panel, "opacity", 0);
            verify(settings.visible);
            tryCompare(panel, "x", -panel.width);
        }

        function test_indexForValue_data() {
            return [
                { tag: "flash off", chooser: "flashChooser", value: Camera.FlashOff, index: 1 },
                { tag: "flash fill", chooser: "flashChooser", value: Camera.FlashFill, index: 3 },
                { tag: "flash on is no entry", chooser: "flashChooser", value: Camera.FlashOn, index: 0 },
                { tag: "number as text", chooser: "flashChooser", value: String(Camera.FlashRedEyeReduction), index: 2 },
                { tag: "no value", chooser: "flashChooser", value: undefined, index: 0 },
                { tag: "cloudy", chooser: "whiteBalanceChooser", value: CameraImageProcessing.WhiteBalanceCloudy, index: 2 },
                { tag: "shade is no entry", chooser: "whiteBalanceChooser", value: CameraImageProcessing.WhiteBalanceShade, index: 0 }
            ];
        }

        function test_indexForValue(data) {
            var chooser = findChild(panelOf(createDialog()), data.chooser);
            compare(chooser.indexForValue(data.value), data.index);
        }

        // Four entries make two rows, five make three; collapsed, none.
        function test_chooserRows_data() {
            return [
                { tag: "flash", chooser: "flashChooser", rows: 2 },
                { tag: "white balance", chooser: "whiteBalanceChooser", rows: 3 }
            ];
        }

        function test_chooserRows(data) {
            var dialog = openDialog();
            dialog.showSettings();
            var chooser = findChild(panelOf(dialog), data.chooser);
            var grid = findChild(chooser, "choiceGrid");
            compare(grid.height, 0);
            verify(findChild(chooser, "collapsedRow").visible);
            chooser.expanded = true;
            tryCompare(grid, "height", data.rows * chooser.itemHeight);
            compare(chooser.itemWidth, Math.floor(chooser.width / 2));
            verify(!findChild(chooser, "collapsedRow").visible);
            chooser.expanded = false;
            tryCompare(grid, "height", 0);
        }

        // The choosers show what the camera holds: a pick the camera takes
        // moves them, one it refuses leaves them where the camera stays.
        function test_choosersFollowTheCamera() {
            var dialog = createDialog();
            var panel = panelOf(dialog);
            var flash = findChild(panel, "flashChooser");
            var grid = findChild(flash, "choiceGrid");

            var kept = dialog.camera.flash.mode;
            flash.selected(Camera.FlashFill);
            compare(dialog.camera.flash.mode, kept);
            compare(grid.currentIndex, flash.indexForValue(kept));

            var camera = createTemporaryObject(cameraStandIn, root);
            panel.camera = camera;
            compare(grid.currentIndex, 1);
            compare(flash.currentItem.label, "Off");
            flash.selected(Camera.FlashRedEyeReduction);
            compare(camera.flash.mode, Camera.FlashRedEyeReduction);
            compare(grid.currentIndex, 2);
            compare(flash.currentItem.label, "Red Eye");

            var whiteBalance = findChild(panel, "whiteBalanceChooser");
            camera.imageProcessing.whiteBalanceMode = CameraImageProcessing.WhiteBalanceTungsten;
            compare(whiteBalance.currentItem.label, "Tungsten");
            whiteBalance.selected(CameraImageProcessing.WhiteBalanceSunlight);
            compare(camera.imageProcessing.whiteBalanceMode, CameraImageProcessing.WhiteBalanceSunlight);
        }

        function test_sliders_data() {
            return [
                { tag: "contrast", slider: "contrastSlider", setting: "contrast" },
                { tag: "saturation", slider: "saturationSlider", setting: "saturation" },
                { tag: "sharpening", slider: "sharpeningSlider", setting: "sharpeningLevel" }
            ];
        }

        // From -1 to 1 in steps of 0.2, written to the camera and following it.
        function test_sliders(data) {
            var panel = panelOf(createDialog());
            var camera = createTemporaryObject(cameraStandIn, root);
            panel.camera = camera;
            var slider = findChild(panel, data.slider).slider;
            compare(slider.minimumValue, -1);
            compare(slider.maximumValue, 1);
            compare(slider.stepSize, 0.2);
            verify(slider.tickmarksEnabled);
            verify(slider.updateValueWhileDragging);

            slider.value = slider.maximumValue;
            compare(camera.imageProcessing[data.setting], 1);
            slider.value = 0.33;
            fuzzyCompare(slider.value, 0.4, 1e-9);
            fuzzyCompare(camera.imageProcessing[data.setting], 0.4, 1e-9);
            camera.imageProcessing[data.setting] = -0.6;
            fuzzyCompare(findChild(panel, data.slider).value, -0.6, 1e-9);
        }

        function test_orientation() {
            var panel = panelOf(createDialog());
            var output = createTemporaryObject(videoOutputStandIn, root, { orientation: 90, autoOrientation: true });
            panel.videoOutput = output;
            compare(findChild(panel, "orientationText").text, "Orientation:90 true");
            var autoSwitch = findChild(panel, "autoOrientationSwitch");
            verify(autoSwitch.checked);
            autoSwitch.checked = false;
            compare(output.autoOrientation, false);
            compare(findChild(panel, "orientationText").text, "Orientation:90 false");
            output.autoOrientation = true;
            verify(autoSwitch.checked);
        }

        // Nothing in the module shows the camera picker.
        function test_cameraPickerHidden() {
            var picker = findChild(panelOf(openDialog()), "cameraComboBox");
            verify(!picker.visible);
            compare(picker.textRole, "displayName");
        }
    }
}
