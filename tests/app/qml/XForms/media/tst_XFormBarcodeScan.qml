import QtQuick 2.15
import QtQuick.Controls 1.4
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0
import Terrix.Velkit.Barcodes 1.0

import "../../../../../app/qml/XForms/media"
import "../../../../../app/qml/XForms/widgets"
import "../../support/Find.js" as Find

// The barcode scan page and its scanner view without a camera: photos are
// handed to decodeCapture(); the symbology menu and the settings it keeps.
// The photos in data/barcode were made once:
//   ./make-ean13.py 4006381333931 ean13-photo.png
//   ./make-ean13.py 4006381333931 ean13-turned-photo.png --turned
//   convert qr-tallyform.png -background "#ebebeb" -gravity center -extent 600x400 qr-photo.png
//   convert -size 600x400 xc:"#ebebeb" blank-photo.png
// (qr-tallyform.png: qrencode -o qr-tallyform.png -s 4 -m 4 "TALLYFORM-QR-0042")
Item {
    id: root

    width: 400
    height: 600

    Item {
        id: app

        property Settings settings: Settings {}
    }

    QtObject {
        id: xform

        property XFormStyle style: XFormStyle {}

        function textValue(object, defaultText, form) {
            return object ? String(object) : defaultText;
        }
    }

    // The form's pop-over stack, with the form below the page.
    StackView {
        id: stack

        anchors.fill: parent
        initialItem: Item {}
    }

    Component {
        id: pageComponent

        XFormBarcodeScan {
        }
    }

    Component {
        id: viewComponent

        XFormBarcodeScanView {
            width: 400
            height: 400
            // Retries would grab frames of a camera that is not there.
            retryInterval: 1000000
        }
    }

    // As the scan page makes it: every timing its own.
    Component {
        id: plainViewComponent

        XFormBarcodeScanView {
            width: 400
            height: 400
        }
    }

    FileFolder {
        id: photoFolder

        path: testCase.photo("")
    }

    SignalSpy {
        id: viewSpy

        signalName: "codeScanned"
    }

    TestCase {
        id: testCase

        name: "XFormBarcodeScan"
        when: windowShown

        readonly property int qrTryHarder: BarcodeDecoder.DecodeHintQR_CODE | BarcodeDecoder.DecodeHintTryHarder
        // The page opened last; null once it is destroyed (it writes its
        // settings then).
        property Item lastPage: null

        function photo(name) {
            return Qt.resolvedUrl("../data/barcode/" + name).toString().replace(/^file:\/\//, "");
        }

        function init() {
            app.settings.remove("Barcode/decodeHints");
            app.settings.remove("Barcode/Camera/deviceId");
            viewSpy.clear();
        }

        function cleanup() {
            stack.pop(null);
            // Popped pages go after the transition, and write their settings
            // as they go.
            tryVerify(function () { return lastPage === null; }, 5000, "the page is still there");
        }

        function openPage() {
            stack.push({ "item": pageComponent, "properties": { "formElement": { "label": "Serial number" } } });
            var page = stack.currentItem;
            verify(page, "no page");
            lastPage = page;
            return page;
        }

        function menuTexts(page) {
            var texts = [];
            for (var i = 0; i < page.barcodeMenu.items.length; i++) {
                texts.push(page.barcodeMenu.items[i].text);
            }
            return texts;
        }

        function entry(page, text) {
            var items = page.barcodeMenu.items;
            for (var i = 0; i < items.length; i++) {
                if (items[i].text === text) {
                    return items[i];
                }
            }
            fail("no menu entry " + text);
        }

        function ticked(page) {
            var texts = [];
            var items = page.barcodeMenu.items;
            for (var i = 0; i < items.length; i++) {
                if (items[i].checked) {
                    texts.push(items[i].text);
                }
            }
            return texts;
        }

        function test_firstUseTicksOnlyQrCode() {
            var page = openPage();
            compare(menuTexts(page), ["Any type", "QR Code", "Code 39", "Code 93", "Code 128", "EAN 8", "EAN 13",
                "UPC A", "UPC E", "UPC EAN Extension", "Aztec", "Codabar", "Data Matrix", "ITF", "MaxiCode",
                "PDF 417", "RSS 14", "RSS Expanded"]);
            compare(page.scanView.decodeHints, qrTryHarder);
            compare(page.scanView.decoder.decodeHints, qrTryHarder);
            compare(ticked(page), ["QR Code"]);
        }

        function test_anyTypeAndSymbologyEntries() {
            var page = openPage();
            entry(page, "Code 128").trigger();
            compare(page.scanView.decodeHints, qrTryHarder | BarcodeDecoder.DecodeHintCODE_128);
            entry(page, "Any type").trigger();
            compare(page.scanView.decodeHints, -1);
            compare(ticked(page).length, 18);
            entry(page, "EAN 13").trigger();
            compare(page.scanView.decodeHints, -1 & ~BarcodeDecoder.DecodeHintEAN_13);
            compare(ticked(page).length, 16);
            verify(!entry(page, "Any type").checked);
            verify(!entry(page, "EAN 13").checked);
            verify(page.scanView.decodeHints & BarcodeDecoder.DecodeHintTryHarder);
            // Leaving "Any type" returns to QR alone, whatever was ticked.
            entry(page, "Any type").trigger();
            compare(page.scanView.decodeHints, -1);
            entry(page, "Any type").trigger();
            compare(ticked(page), ["QR Code"]);
            // Unticking the last symbology leaves only the try-harder bit.
            entry(page, "QR Code").trigger();
            compare(page.scanView.decodeHints, BarcodeDecoder.DecodeHintTryHarder);
            compare(ticked(page), []);
        }

        function test_settingsAreWrittenOnDestructionAndReadBack() {
            app.settings.setValue("Barcode/decodeHints", -1);
            var page = openPage();
            compare(page.scanView.decodeHints, -1);
            verify(entry(page, "Any type").checked);
            entry(page, "Aztec").trigger();
            var spy = createTemporaryQmlObject("import QtTest 1.15; SignalSpy { signalName: 'codeScanned' }", testCase);
            spy.target = page;
            mouseClick(Find.all(page, "backButton")[0]);
            compare(stack.depth, 1);
            tryVerify(function () { return lastPage === null; }, 5000, "the page is still there");
            compare(spy.count, 0);
            compare(Number(app.settings.value("Barcode/decodeHints")), -1 & ~BarcodeDecoder.DecodeHintAZTEC);
            // No camera here: an empty device id leaves no key behind.
            verify(!app.settings.contains("Barcode/Camera/deviceId"));

            app.settings.setValue("Barcode/decodeHints", BarcodeDecoder.DecodeHintEAN_8);
            page = openPage();
            compare(page.scanView.decodeHints, BarcodeDecoder.DecodeHintEAN_8 | BarcodeDecoder.DecodeHintTryHarder);
        }

        function test_scannedCodeIsHandedOnBeforeThePageCloses() {
            var page = openPage();
            var depthAtSignal = -1;
            var codes = [];
            page.codeScanned.connect(function (code) {
                depthAtSignal = stack.depth;
                codes.push(code);
            });
            page.scanView.decodeCapture(photo("qr-photo.png"));
            tryCompare(stack, "depth", 1, 5000);
            compare(codes, ["TALLYFORM-QR-0042"]);
            compare(depthAtSignal, 2);
        }

        function test_cameraControlsAndChooser() {
            var page = openPage();
            var view = page.scanView;
            var controls = page.cameraControls;
            var chooser = page.cameraComboBox;
            compare(controls.parent, view);
            verify(controls.camera === view.camera);
            verify(chooser.camera === view.camera);
            verify(!chooser.visible);
            compare(view.height, page.height - page.children[0].height);

            // The flash toggle drives the scanner's photos and the torch.
            controls.toggleFlash();
            verify(page.flashActive);
            verify(view.flashActive);
            controls.toggleFlash();
            verify(!view.flashActive);

            // Asked for, the chooser takes the switch button's place below
            // the picture; a choice moves the camera and hides it again.
            controls.selectCamera();
            verify(chooser.visible);
            verify(!controls.switchButton.visible);
            compare(view.y + view.height, chooser.y);
            // (Qt's camera ignores a device that is not there: what the
            // chooser does to the camera is tested on a stand-in.)
            chooser.model = [{ "deviceId": "stand-in", "displayName": "Stand-in" }];
            chooser.activated(0);
            verify(!chooser.visible);
            verify(controls.switchButton.visible);
        }

        function makeView() {
            var view = createTemporaryObject(viewComponent, root);
            viewSpy.target = view;
            return view;
        }

        function test_viewReadsACentredCodeOnce() {
            var view = makeView();
            view.startScanning();
            view.decodeCapture(photo("qr-photo.png"));
            tryCompare(viewSpy, "count", 1, 5000);
            compare(viewSpy.signalArguments[0][0], "TALLYFORM-QR-0042");
            compare(view.scanMessage.text, "TALLYFORM-QR-0042");
            verify(Qt.colorEqual(view.scanMessage.textColor, "green"));
            wait(100);
            compare(viewSpy.count, 1);
        }

        // Photos go to a folder of the view's own under the temporary folder,
        // under names of their own, and are deleted once read; the folder
        // goes with the view. Pictures from elsewhere are left alone.
        function test_photosArePrivateAndDeletedAfterDecoding() {
            var view = makeView();
            var other = createTemporaryObject(viewComponent, root);
            var folder = view.captureFolder;
            verify(folder.path.indexOf(Velkit.temporaryFolder.path + "/tallyform-barcode-") === 0, folder.path);
            verify(folder.path !== other.captureFolder.path);
            verify(!folder.exists);
            // A photo asked for (the camera is not there) makes the folder,
            // closed to the group and to others.
            view.scanCapture();
            verify(folder.exists);
            var permissions = Velkit.temporaryFolder.fileInfo(folder.path).permissions;
            compare(permissions & (FileInfo.ReadGroup | FileInfo.WriteGroup | FileInfo.ExeGroup | FileInfo.ReadOther
                                   | FileInfo.WriteOther | FileInfo.ExeOther), 0);
            verify(permissions & FileInfo.WriteOwner);
            var taken = folder.filePath("code-1.png");
            verify(photoFolder.copyFile("qr-photo.png", taken));
            verify(folder.fileExists("code-1.png"));
            view.decodeCapture(taken);
            tryCompare(viewSpy, "count", 1, 5000);
            compare(viewSpy.signalArguments[0][0], "TALLYFORM-QR-0042");
            verify(!folder.fileExists("code-1.png"));
            verify(photoFolder.fileExists("qr-photo.png"));
            var path = folder.path;
            view.destroy();
            tryVerify(function () { return !Velkit.temporaryFolder.fileExists(path); });
        }

        function test_turnedLinearCodeIsFoundByTheTurnedRetry() {
            var view = makeView();
            var statuses = [];
            view.decoder.statusChanged.connect(function () {
                statuses.push(view.decoder.status);
            });
            view.decodeHints = BarcodeDecoder.DecodeHintEAN_13 | BarcodeDecoder.DecodeHintTryHarder;
            view.decodeCapture(photo("ean13-turned-photo.png"));
            tryCompare(viewSpy, "count", 1, 5000);
            compare(viewSpy.signalArguments[0][0], "4006381333931");
            compare(statuses, [BarcodeDecoder.Decoding, BarcodeDecoder.Error, BarcodeDecoder.Decoding,
                BarcodeDecoder.Decoded]);
        }

        function test_failedAttemptsRetryUntilTheDuration_data() {
            return [
                { tag: "qr only, early", hints: qrTryHarder, elapsed: 1000, decodes: 1, retry: true },
                { tag: "qr only, late", hints: qrTryHarder, elapsed: 3000, decodes: 1, retry: false },
                { tag: "maxicode counts as linear", hints: BarcodeDecoder.DecodeHintMAXICODE, elapsed: 1000,
                  decodes: 2, retry: true },
                { tag: "linear, late", hints: -1, elapsed: 3500, decodes: 2, retry: false }
            ];
        }

        function test_failedAttemptsRetryUntilTheDuration(data) {
            var view = makeView();
            var decodes = 0;
            view.decoder.statusChanged.connect(function () {
                if (view.decoder.status === BarcodeDecoder.Decoding) {
                    decodes++;
                }
            });
            view.decodeHints = data.hints;
            view.scanProgress.visible = true;
            view.startTime = new Date(Date.now() - data.elapsed);
            view.decodeCapture(photo("blank-photo.png"));
            if (data.retry) {
                tryVerify(function () { return view.scanProgress.value >= data.elapsed; }, 5000);
                verify(view.scanProgress.visible);
                verify(!Qt.colorEqual(view.markerColor, "red"));
            } else {
                tryCompare(view.scanMessage, "text", "Scan failed.\nPlease try again", 5000);
                verify(Qt.colorEqual(view.scanMessage.textColor, "red"));
                verify(!view.scanProgress.visible);
                verify(Qt.colorEqual(view.markerColor, "red"));
            }
            wait(50);
            compare(decodes, data.decodes);
            compare(viewSpy.count, 0);
        }

        // Each failed attempt writes its time since the touch into the
        // progress bar; the next one fails no sooner than the interval later
        // (without a camera it fails at once, for want of a picture).
        function test_failedAttemptIsRetriedAfterTheInterval() {
            var view = createTemporaryObject(plainViewComponent, root);
            compare(view.retryInterval, 250);
            var failures = [];
            view.scanProgress.valueChanged.connect(function () {
                failures.push(view.scanProgress.value);
            });
            view.startTime = new Date();
            view.decodeCapture(photo("blank-photo.png"));
            tryVerify(function () { return failures.length >= 2; }, 3000);
            verify(failures[0] < 3000);
            verify(failures[1] - failures[0] >= 250, "retried after " + (failures[1] - failures[0]) + " ms");
        }

        function test_debugModeShowsTypeAndTextWithoutSignal() {
            var view = makeView();
            var panel = Find.all(view, "debugInfo")[0];
            verify(!panel.visible);
            view.toggleDebugMode();
            compare(view.scanMessage.text, "Debug Mode On");
            verify(view.debugMode);
            verify(panel.visible);
            verify(panel.camera === view.camera);
            compare(panel.x + panel.width, view.width);
            compare(panel.y + panel.height, view.height);
            view.decodeCapture(photo("qr-photo.png"));
            tryCompare(view.scanMessage, "text", "QRCode\nTALLYFORM-QR-0042", 5000);
            verify(Qt.colorEqual(view.scanMessage.textColor, "white"));
            compare(viewSpy.count, 0);
            view.toggleDebugMode();
            compare(view.scanMessage.text, "Debug Mode Off");
        }

        function test_zoomLabelAndMarkerColour() {
            var view = makeView();
            // Requests are clamped to 1 .. maximumZoom; the label follows.
            var label = Find.all(view, "zoomLabel")[0];
            view.camera.setZoom(0.2);
            compare(view.camera.zoom, 1);
            compare(label.text, "1x");
            view.camera.setZoom(1000);
            verify(view.camera.zoom <= Math.max(1, view.camera.maximumZoom));
            compare(label.text, view.camera.zoom + "x");
            verify(Qt.colorEqual(view.markerColor, "red"));
            view.scanProgress.visible = true;
            view.scanProgress.value = 1500;
            verify(Qt.colorEqual(view.markerColor, Qt.lighter("orange", 1.5)));
        }
    }
}
