import QtQuick 2.15
import QtTest 1.15

import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../support"
import "../FormFixtures.js" as FormFixtures

// The signature question on a real form: nothing is written for an empty
// canvas, the first signature gets one <prefix>_<32 hex>.jpg that the
// form's finalize stores (right after the last stroke, before the canvas has
// painted it) and later saves overwrite, a stored name becomes the
// background and is kept while nothing is drawn over it, a cleared signature
// empties the value, relevance.
Item {
    id: root

    width: 400
    height: 600

    Item {
        id: app

        property Settings settings: Settings {}
        property var userInfo

        anchors.fill: parent
        z: 10
    }

    TestCase {
        id: testCase

        name: "XFormSignatureControl"
        when: windowShown

        PositionSourceManagerStandIn {
            id: positionManager
        }

        Component {
            id: formComponent

            XForm {
                width: root.width
                height: root.height
                positionSourceManager: positionManager
            }
        }

        Component {
            id: imageComponent

            ImageObject {}
        }

        readonly property string formText: "<h:html xmlns='http://www.w3.org/2002/xforms' "
                + "xmlns:h='http://www.w3.org/1999/xhtml'>"
                + "<h:head><model><instance><data><show>yes</show><sign/></data></instance>"
                + "<bind nodeset='/data/show' type='string'/>"
                + "<bind nodeset='/data/sign' type='binary' relevant=\" /data/show = 'yes'\"/>"
                + "</model></h:head><h:body>"
                + "<input ref='/data/show'><label>Show</label></input>"
                + "<upload ref='/data/sign' appearance='signature' mediatype='image/*'><label>Sign</label></upload>"
                + "</h:body></h:html>";

        function init() {
            TestLog.clear();
        }

        function open() {
            var source = FormFixtures.surveyFolder("signs", formText).fileUrl("signs.xml");
            var form = createTemporaryObject(formComponent, root, { source: source });
            compare(form.status, form.statusReady, form.errorMessage);
            return form;
        }

        function signature(form) {
            return form.controlNodes["/data/sign"].control;
        }

        function stored(form) {
            return form.formData.instance.data.sign;
        }

        // Strokes on the canvas once it can paint (a turn of the event loop
        // after the control is made; a user signs only on a canvas on screen).
        function sign(control, y) {
            var canvas = control.sketchCanvas;
            tryVerify(function () { return canvas.canvas.available; }, 5000, "the canvas cannot paint");
            mousePress(canvas, 10, y);
            mouseMove(canvas, 60, y);
            mouseMove(canvas, 120, y);
            mouseRelease(canvas, 120, y);
        }

        function signatureFiles(form) {
            return form.attachmentsFolder.fileNames("sign_*.jpg");
        }

        function isDark(color) {
            return color.r < 0.3 && color.g < 0.3 && color.b < 0.3;
        }

        function test_emptyCanvasWritesNothing() {
            var form = open();
            var before = signatureFiles(form).length;
            compare(signature(form).storeValue(), undefined);
            form.finalize();
            compare(stored(form), undefined);
            compare(signatureFiles(form).length, before);
            verify(TestLog.contains("Null sketch: sign"));
        }

        function test_firstSignatureThenOverwrite() {
            var form = open();
            var control = signature(form);
            var before = signatureFiles(form);
            sign(control, 20);
            form.finalize();
            var name = stored(form);
            verify(/^sign_[0-9a-f]{32}\.jpg$/.test(name), name);
            compare(signatureFiles(form).length, before.length + 1);
            var image = createTemporaryObject(imageComponent, testCase);
            verify(image.load(form.attachmentsFolder.filePath(name)));
            compare(image.width, Math.round(control.sketchCanvas.width));
            verify(isDark(image.pixel(60, 20)));
            verify(!isDark(image.pixel(60, 60)));

            sign(control, 60);
            compare(control.storeValue(), name, "saved again under the same name");
            compare(signatureFiles(form).length, before.length + 1);
            verify(image.load(form.attachmentsFolder.filePath(name)));
            verify(isDark(image.pixel(60, 20)) && isDark(image.pixel(60, 60)));
        }

        function test_storedNameIsTheBackgroundAndClearingEmptiesTheValue() {
            var form = open();
            var control = signature(form);
            sign(control, 30);
            var name = control.storeValue();
            verify(name);

            var other = open();
            var loaded = signature(other);
            loaded.setValue(name);
            compare(stored(other), name);
            verify(!loaded.sketchCanvas.isNull);
            compare(loaded.imagePath, other.attachmentsFolder.filePath(name));
            tryVerify(function () { return loaded.sketchCanvas.canvas.backgroundLoaded; }, 3000);

            loaded.clearButton.clicked();
            verify(loaded.sketchCanvas.isNull);
            compare(stored(other), name, "clearing alone changes no value");
            compare(loaded.storeValue(), undefined);
            compare(stored(other), undefined, "a cleared signature empties the value");
            verify(other.attachmentsFolder.fileExists(name), "the file stays");
        }

        // A stored signature saved again before its picture is read back,
        // or with nothing drawn over it, keeps its file as it is.
        function test_untouchedSignatureKeepsItsFile() {
            var form = open();
            sign(signature(form), 30);
            form.finalize();
            var name = stored(form);
            verify(name);

            var other = open();
            var loaded = signature(other);
            loaded.setValue(name);
            verify(!loaded.sketchCanvas.canvas.backgroundLoaded, "the picture is still being read");
            compare(loaded.storeValue(), name);
            tryVerify(function () { return loaded.sketchCanvas.canvas.backgroundLoaded; }, 3000);
            other.finalize();
            compare(stored(other), name);
            var image = createTemporaryObject(imageComponent, testCase);
            verify(image.load(other.attachmentsFolder.filePath(name)));
            verify(isDark(image.pixel(60, 30)), "the signature is still in the file");
        }

        function test_emptyValueLeavesTheCanvas() {
            var form = open();
            var control = signature(form);
            sign(control, 30);
            control.setValue("");
            compare(stored(form), "");
            verify(!control.sketchCanvas.isNull);
        }

        function test_irrelevantClearsTheValueAndKeepsTheFile() {
            var form = open();
            var control = signature(form);
            sign(control, 30);
            form.finalize();
            var name = stored(form);
            verify(name);
            form.controlNodes["/data/show"].control.setValue("no", 1);
            compare(stored(form), undefined);
            verify(form.attachmentsFolder.fileExists(name));
            form.finalize();
            compare(stored(form), undefined, "an irrelevant signature stores nothing");
        }

        function test_unwritableFileStoresNothing() {
            var form = open();
            var control = signature(form);
            sign(control, 30);
            control.imagesFolder = form.attachmentsFolder.folder("missing");
            compare(control.storeValue(), undefined);
            verify(TestLog.contains("Unable to save image:"));
        }
    }
}
