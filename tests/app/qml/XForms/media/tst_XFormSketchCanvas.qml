import QtQuick 2.15
import QtTest 1.15

import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/media"

// The sketch canvas, read back from the files it saves at once (before a
// frame has painted the last strokes): the background colour where nothing
// is drawn, strokes that are never joined, a tap that draws nothing, the
// pen's scaled width, the background picture at its natural size and no
// file while it is still being read, fresh reads of a changed file, clear.
Item {
    id: root

    width: 200
    height: 200

    TestCase {
        id: testCase

        name: "XFormSketchCanvas"
        when: windowShown

        Component {
            id: canvasComponent

            XFormSketchCanvas {
                width: 100
                height: 80
                color: "white"
                penColor: "black"
                penWidth: 2
            }
        }

        Component {
            id: imageComponent

            ImageObject {}
        }

        Component {
            id: fileInfoComponent

            FileInfo {}
        }

        property real scaleFactor

        function initTestCase() {
            scaleFactor = Velkit.displayScaleFactor;
        }

        function init() {
            Velkit.displayScaleFactor = 1;
            TestLog.clear();
        }

        function cleanupTestCase() {
            Velkit.displayScaleFactor = scaleFactor;
        }

        function filePath(name) {
            return Velkit.userHomePath + "/" + name;
        }

        // A canvas in the window, once it can paint (a turn of the event
        // loop after it is shown; a user draws only on a canvas on screen).
        function makeSketch(properties) {
            var sketch = createTemporaryObject(canvasComponent, root, properties || {});
            tryVerify(function () { return sketch.canvas.available; }, 5000, "the canvas cannot paint");
            return sketch;
        }

        // The canvas as saved at once, before the next frame has painted
        // what it was asked to.
        function saved(sketch) {
            var path = filePath("canvas-" + Velkit.createUuidString(2) + ".png");
            verify(sketch.save(path), path);
            var image = createTemporaryObject(imageComponent, testCase);
            verify(image.load(path));
            return image;
        }

        function isColor(image, x, y, name) {
            return Qt.colorEqual(image.pixel(x, y), name);
        }

        function picture(name, width, height, color) {
            var image = createTemporaryObject(imageComponent, testCase);
            image.clear(width, height, ImageObject.ImageFormatRGB32);
            image.fill(color);
            var path = filePath(name);
            verify(image.save(path));
            return path;
        }

        function stroke(sketch, points) {
            mousePress(sketch, points[0][0], points[0][1]);
            for (var i = 1; i < points.length; i++) {
                mouseMove(sketch, points[i][0], points[i][1]);
            }
            mouseRelease(sketch, points[points.length - 1][0], points[points.length - 1][1]);
        }

        function test_freshCanvasSavesItsColour() {
            var sketch = makeSketch({ color: "#336699" });
            verify(sketch.isNull);
            var image = saved(sketch);
            compare(image.width, 100);
            compare(image.height, 80);
            verify(isColor(image, 0, 0, "#336699") && isColor(image, 99, 79, "#336699") && isColor(image, 50, 40, "#336699"));
        }

        function test_tapDrawsNothingAndStrokesAreNotJoined() {
            var sketch = makeSketch();
            mouseClick(sketch, 50, 40);
            verify(!sketch.isNull, "a press makes the canvas non-empty");
            var image = saved(sketch);
            verify(isColor(image, 50, 40, "white"), "a tap draws nothing");

            stroke(sketch, [[10, 10], [50, 10], [90, 10]]);
            stroke(sketch, [[10, 70], [50, 70], [90, 70]]);
            image = saved(sketch);
            verify(isColor(image, 50, 10, "black"));
            verify(isColor(image, 50, 70, "black"));
            // A joining segment would run from (90, 10) to (10, 70).
            verify(isColor(image, 50, 40, "white"), "the strokes are joined");
            compare(sketch.strokes.length, 3);
        }

        function test_pressAtTheCornerStartsAStroke() {
            var sketch = makeSketch();
            stroke(sketch, [[0, 0], [60, 0], [60, 60]]);
            compare(sketch.strokes[0][0], { "x": 0, "y": 0 });
            var image = saved(sketch);
            verify(isColor(image, 30, 0, "black"));
            verify(isColor(image, 60, 30, "black"));
        }

        // A horizontal line at y 40: 6 units wide with scale 2 and pen 3.
        function test_penWidthIsScaledWithRoundCaps() {
            Velkit.displayScaleFactor = 2;
            var sketch = makeSketch({ penWidth: 3 });
            stroke(sketch, [[20, 40], [50, 40], [80, 40]]);
            var image = saved(sketch);
            verify(isColor(image, 50, 38, "black") && isColor(image, 50, 42, "black"));
            verify(isColor(image, 50, 35, "white") && isColor(image, 50, 45, "white"));
            // Round caps reach past the ends by half the width.
            verify(isColor(image, 81, 40, "black"));
            verify(isColor(image, 85, 40, "white"));
        }

        function test_backgroundAtNaturalSizeCutAtTheEdges() {
            var sketch = makeSketch();
            sketch.load(picture("wide.png", 150, 40, "red"));
            verify(!sketch.isNull, "a background alone makes the canvas non-empty");
            verify(!sketch.save(filePath("unread.png")), "written without the background still being read");
            verify(TestLog.contains("Canvas background not read yet:"));
            verify(!createTemporaryObject(fileInfoComponent, testCase, { filePath: filePath("unread.png") }).exists);
            tryVerify(function () { return sketch.canvas.backgroundLoaded; }, 3000);
            var image = saved(sketch);
            compare(image.width, 100);
            verify(isColor(image, 0, 0, "red") && isColor(image, 99, 39, "red"));
            verify(isColor(image, 50, 41, "white"));
        }

        function test_loadReadsAChangedFileAgain() {
            var sketch = makeSketch();
            var path = picture("changing.png", 100, 80, "red");
            sketch.load(path);
            tryVerify(function () { return sketch.canvas.backgroundLoaded; }, 3000);
            verify(isColor(saved(sketch), 50, 40, "red"));
            picture("changing.png", 100, 80, "lime");
            sketch.load(path);
            tryVerify(function () { return sketch.canvas.backgroundLoaded; }, 3000);
            verify(isColor(saved(sketch), 50, 40, "lime"), "the old picture came back from the cache");
        }

        function test_loadUrlKeepsStrokesAndClearEmpties() {
            var sketch = makeSketch();
            stroke(sketch, [[10, 70], [90, 70]]);
            sketch.loadUrl(Velkit.resolvedPathUrl(picture("blue.png", 100, 40, "blue")));
            tryVerify(function () { return sketch.canvas.backgroundLoaded; }, 3000);
            var image = saved(sketch);
            verify(isColor(image, 50, 20, "blue"));
            verify(isColor(image, 50, 70, "black"), "the strokes stay");

            sketch.clear();
            verify(sketch.isNull);
            compare(sketch.imageUrl, undefined);
            compare(sketch.strokes, null);
            image = saved(sketch);
            verify(isColor(image, 50, 20, "white") && isColor(image, 50, 70, "white"));
        }

        function test_saveReportsAFailedWrite() {
            var sketch = makeSketch();
            verify(!sketch.save(filePath("no/such/folder/x.jpg")));
            verify(TestLog.contains("Canvas saved: false"));
        }
    }
}
