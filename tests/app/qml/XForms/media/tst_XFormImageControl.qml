import QtQuick 2.15
import QtTest 1.15
import QtMultimedia 5.15

import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../../../../app/qml/XForms/media"
import "../../support"
import "../FormFixtures.js" as FormFixtures
import "../standins"

// The draw question and its drawing page, and a label's media preview with
// its audio button, on a real form with a media folder.
Item {
    id: root

    width: 400
    height: 600

    Item {
        id: app

        property Settings settings: Settings {}
        property var userInfo
        property QtObject info: QtObject {
            property string title: "Tallyform Test"
        }

        anchors.fill: parent
        z: 10
    }

    ControlFormViewStandIn {
        id: xform
    }

    // Counts what reaches the form beneath the pages.
    MouseArea {
        id: beneath

        property int clicks: 0
        property int wheels: 0

        anchors.fill: parent
        z: -1
        onClicked: clicks++
        onWheel: wheels++
    }

    TestCase {
        id: testCase

        name: "XFormImageControl"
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

        // The preview outside a form, over the controls' form view stand-in.
        Component {
            id: previewComponent

            XFormMediaPreview {
                anchors.fill: parent
            }
        }

        Component {
            id: imageComponent

            ImageObject {}
        }

        readonly property string formText: "<h:html xmlns='http://www.w3.org/2002/xforms' "
                + "xmlns:h='http://www.w3.org/1999/xhtml' xmlns:jr='http://openrosa.org/javarosa'>"
                + "<h:head><model>"
                + "<itext><translation lang='English' default='true()'>"
                + "<text id='/data/sketch:label'><value form='long'>Long sketch</value><value>Sketch</value>"
                + "<value form='short'>S</value></text>"
                + "<text id='/data/plan:label'><value form='short'>Short plan</value></text>"
                + "<text id='/data/map:label'><value>Map of the site</value>"
                + "<value form='image'>jr://images/map.png</value><value form='audio'>jr://audio/intro.mp3</value></text>"
                + "<text id='/data/gone:label'><value>Gone</value><value form='image'>jr://images/gone.png</value></text>"
                + "</translation></itext>"
                + "<instance><data><sketch/><plan/><map/><gone/></data></instance>"
                + "<bind nodeset='/data/sketch' type='binary'/>"
                + "<bind nodeset='/data/plan' type='binary'/>"
                + "<bind nodeset='/data/map' type='string'/>"
                + "<bind nodeset='/data/gone' type='string'/>"
                + "</model></h:head><h:body>"
                + "<upload ref='/data/sketch' appearance='draw' mediatype='image/*'><label ref=\"jr:itext('/data/sketch:label')\"/></upload>"
                + "<upload ref='/data/plan' appearance='draw' mediatype='image/*'><label ref=\"jr:itext('/data/plan:label')\"/></upload>"
                + "<input ref='/data/map'><label ref=\"jr:itext('/data/map:label')\"/></input>"
                + "<input ref='/data/gone'><label ref=\"jr:itext('/data/gone:label')\"/></input>"
                + "</h:body></h:html>";

        property FileFolder media

        function init() {
            TestLog.clear();
        }

        // The first visible image below item whose source ends with the name.
        function findImage(item, name) {
            for (var i = 0; i < item.children.length; i++) {
                var child = item.children[i];
                if (child.source !== undefined && child.status !== undefined && child.visible
                        && String(child.source).slice(-name.length) === name) {
                    return child;
                }
                var found = findImage(child, name);
                if (found) {
                    return found;
                }
            }
            return null;
        }

        function openPreview(form, name) {
            var image = null;
            tryVerify(function () { image = findImage(form, name); return !!image; }, 3000, "no label image " + name);
            var depth = form.depth;
            mouseClick(image);
            compare(form.depth, depth + 1);
            return form.currentItem;
        }

        function open() {
            var folder = FormFixtures.surveyFolder("drawings", formText);
            media = folder.folder("media");
            verify(media.makeFolder());
            var image = createTemporaryObject(imageComponent, testCase);
            image.clear(40, 30, ImageObject.ImageFormatRGB32);
            image.fill("red");
            verify(image.save(media.filePath("map.png")));
            verify(Velkit.fileFolder(Qt.resolvedUrl("../../../../../app/qml/XForms/audio"))
                   .copyFile("click-down.mp3", media.filePath("intro.mp3")));
            var form = createTemporaryObject(formComponent, root, { source: folder.fileUrl("drawings.xml") });
            compare(form.status, form.statusReady, form.errorMessage);
            return form;
        }

        function stored(form, nodeset) {
            return form.formData.valueByField(form.schema.fieldNodes[nodeset]);
        }

        function control(form, nodeset) {
            return form.controlNodes[nodeset].control;
        }

        // Strokes on the canvas once it can paint (a user draws only on a
        // canvas on screen).
        function draw(page) {
            var canvas = page.sketchCanvas;
            tryVerify(function () { return canvas.canvas.available; }, 5000, "the canvas cannot paint");
            mousePress(canvas, 10, 20);
            mouseMove(canvas, 50, 20);
            mouseMove(canvas, 100, 20);
            mouseRelease(canvas, 100, 20);
        }

        function test_drawingIsStoredAndShown() {
            var form = open();
            var sketch = control(form, "/data/sketch");
            compare(sketch.imagePrefix, "sketch");
            verify(sketch.drawButton.visible);
            verify(!sketch.picture.visible);
            var depth = form.depth;
            sketch.drawButton.clicked();
            compare(form.depth, depth + 1);
            var page = form.currentItem;
            compare(page.headerText.text, "Long sketch");
            compare(page.sketchCanvas.penWidth, form.style.signaturePenWidth);
            compare(page.sketchCanvas.penColor, form.style.signaturePenColor);
            verify(!page.cameraButton.enabled, "no camera on this machine");

            // Leaving an empty page stores nothing.
            findChild(page, "backButton").clicked();
            compare(stored(form, "/data/sketch"), undefined);
            verify(sketch.drawButton.visible);

            sketch.drawButton.clicked();
            page = form.currentItem;
            draw(page);
            findChild(page, "backButton").clicked();
            var name = stored(form, "/data/sketch");
            verify(/^sketch_[0-9a-f]{32}\.jpg$/.test(name), name);
            verify(form.attachmentsFolder.fileExists(name));
            verify(sketch.picture.visible && !sketch.drawButton.visible);

            // A click on the picture opens it again; more strokes go into the same file.
            mouseClick(sketch.picture);
            page = form.currentItem;
            compare(page.imageUrl, form.attachmentsFolder.fileUrl(name));
            tryVerify(function () { return page.sketchCanvas.canvas.backgroundLoaded; }, 3000);
            draw(page);
            findChild(page, "backButton").clicked();
            compare(stored(form, "/data/sketch"), name);
        }

        function test_missingFileShowsTheDrawButton() {
            var form = open();
            var sketch = control(form, "/data/sketch");
            sketch.setValue("nothing.jpg");
            compare(stored(form, "/data/sketch"), "nothing.jpg");
            verify(sketch.drawButton.visible, "never neither picture nor button");
            verify(!sketch.picture.visible);
        }

        function test_headerFallsBackToTheShortLabel() {
            var form = open();
            var plan = control(form, "/data/plan");
            compare(plan.imagePrefix, "plan");
            plan.drawButton.clicked();
            compare(form.currentItem.headerText.text, "Short plan");
        }

        // The drawing page asks the camera page for a photo of the canvas's
        // size; the saved photo becomes the background.
        function test_photoBecomesTheBackground() {
            var form = open();
            control(form, "/data/sketch").drawButton.clicked();
            var page = form.currentItem;
            page.takePhoto();
            var camera = form.currentItem;
            compare(camera.imagePrefix, "$draw");
            compare(camera.resolution, Qt.size(page.sketchCanvas.width, page.sketchCanvas.height));
            var image = createTemporaryObject(imageComponent, testCase);
            image.clear(50, 50, ImageObject.ImageFormatRGB32);
            image.fill("blue");
            var path = form.attachmentsFolder.filePath("$draw-photo.jpg");
            verify(image.save(path));
            camera.camera.imageCapture.imageSaved(1, path);
            compare(form.currentItem, page);
            compare(page.sketchCanvas.imageUrl, Velkit.resolvedPathUrl(path));
            verify(!page.sketchCanvas.isNull);
        }

        function test_previewShowsTheLabelsMediaAndStopsInput() {
            var form = open();
            var preview = openPreview(form, "map.png");
            compare(preview.titleText.text, "Map of the site");
            compare(preview.previewImage.source, media.fileUrl("map.png"));
            tryCompare(preview.previewImage, "status", Image.Ready);
            verify(preview.audioButton.visible);
            compare(preview.audioButton.audio.source, media.fileUrl("intro.mp3"));

            preview.audioButton.clicked();
            verify(preview.audioButton.audio.playbackState === Audio.PlayingState, "play() was asked");

            var clicks = beneath.clicks;
            mouseClick(preview, 200, 300);
            mouseWheel(preview, 200, 300, 0, -120);
            compare(beneath.clicks, clicks);
            compare(beneath.wheels, 0);
            var depth = form.depth;
            findChild(preview, "backButton").clicked();
            compare(form.depth, depth - 1);
        }

        // A label whose picture is not in the media folder: only the title.
        function test_previewWithoutFilesShowsOnlyTheTitle() {
            var form = open();
            var label = form.controlNodes["/data/gone"].formElement.label;
            compare(form.mediaValue(label, "image"), "");
            var preview = createTemporaryObject(previewComponent, root, { values: { "#text": "Gone" } });
            compare(preview.titleText.text, "Gone");
            compare(preview.previewImage.source.toString(), "");
            verify(!preview.audioButton.visible);
        }
    }
}
