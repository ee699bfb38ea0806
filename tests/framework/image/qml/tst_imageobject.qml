import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

TestCase {
    id: testCase

    name: "ImageObject"
    when: windowShown
    width: 300
    height: 300
    // Grabs show only what is visible, and a test case hides by default.
    visible: true

    property url smallUrl
    property ImageObject doomed

    ImageObject {
        id: picture
    }

    ImageObject {
        id: target
    }

    // Shows the picture as scripts usually do: bound to its url.
    Image {
        id: shown

        source: picture.url
    }

    Image {
        id: loadedInBackground

        asynchronous: true
    }

    Image {
        id: probe

        cache: false
    }

    function tempFile(name) {
        return Velkit.standardPaths.writableLocation(StandardPaths.TempLocation) + "/" + Velkit.createId() + name
    }

    function init() {
        picture.clear()
        target.clear()
        probe.source = ""
        loadedInBackground.source = ""
    }

    function centreColour(item) {
        var grab = grabImage(item)
        var x = Math.floor(item.width / 2)
        var y = Math.floor(item.height / 2)
        return [grab.red(x, y), grab.green(x, y), grab.blue(x, y)]
    }

    function test_pixelsShownThroughTheProvider() {
        compare(picture.url.toString(), "")
        picture.clear(40, 20)
        picture.fill("#ff0000")
        picture.sync()
        verify(/^image:\/\/imageobject\/\d+:\d+$/.test(picture.url.toString()))
        tryCompare(shown, "status", Image.Ready)
        compare(shown.sourceSize, Qt.size(40, 20))
        waitForRendering(shown)
        compare(centreColour(shown), [255, 0, 0])

        // Painting alone does not reach the screen; sync() does.
        picture.fill(Qt.rgba(0, 0, 1, 1))
        picture.setPixel(0, 0, "lime")
        compare(centreColour(shown), [255, 0, 0])
        picture.sync()
        waitForRendering(shown)
        compare(centreColour(shown), [0, 0, 255])
        compare(picture.pixel(0, 0), Qt.rgba(0, 1, 0, 1))
    }

    // Asynchronous images ask the provider on Qt Quick's loading thread.
    function test_asynchronousImage() {
        picture.clear(30, 30)
        picture.fill("green")
        loadedInBackground.source = picture.url
        tryCompare(loadedInBackground, "status", Image.Ready)
        compare(loadedInBackground.sourceSize, Qt.size(30, 30))
    }

    function test_unknownAndDestroyedObjectsShowNothing() {
        doomed = Qt.createQmlObject("import Terrix.Velkit 1.0; ImageObject {}", testCase)
        doomed.clear(8, 8)
        var url = doomed.url
        doomed.destroy()
        tryCompare(testCase, "doomed", null)
        var sources = [url, "image://imageobject/999999999:1", "image://imageobject/notANumber"]
        for (var i = 0; i < sources.length; ++i) {
            probe.source = sources[i]
            tryCompare(probe, "status", Image.Error)
            probe.source = ""
        }
    }

    function test_loadFromAnotherObjectsUrl() {
        picture.clear(12, 6)
        picture.fill("yellow")
        verify(target.load(picture.url))
        compare(target.size, Qt.size(12, 6))
        compare(target.pixel(11, 5), Qt.rgba(1, 1, 0, 1))
        compare(target.exifInfo.imageValue(ExifInfo.ImageWidth), 12)

        // A copy made by a method belongs to no engine, so it finds no provider.
        var copy = picture.scaled(4, 4)
        verify(!copy.load(picture.url))
        verify(!target.load("image://nosuchprovider/1"))
    }

    function test_transformsFromScript() {
        picture.clear(200, 100, ImageObject.ImageFormatRGB888)
        compare(picture.format, ImageObject.ImageFormatRGB888)
        compare(ImageObject.ImageFormatRGB888, 13)
        picture.rotate(90)
        compare(picture.size, Qt.size(100, 200))
        picture.clip(Qt.rect(0, 0, 50, 40))
        compare(picture.width, 50)
        picture.scale(10, 10, ImageObject.AspectRatioIgnore, ImageObject.TransformationModeSmooth)
        compare(picture.size, Qt.size(10, 10))
        var rotated = picture.rotated(90, -1, -1)
        compare(rotated.size, Qt.size(10, 10))
        picture.clear(100)
        verify(picture.empty)
        compare(picture.url.toString(), "")
    }

    function test_saveAndLoadFiles() {
        verify(picture.availableWriteFormats.indexOf("jpg") >= 0)
        verify(picture.availableReadFormats.indexOf("png") >= 0)
        picture.clear(64, 32)
        picture.fill("white")
        picture.exifInfo.setImageValue(ExifInfo.ImageMake, "Cam")
        var jpeg = tempFile("photo.jpg")
        verify(picture.save(jpeg))

        verify(target.load(jpeg))
        compare(target.exifInfo.imageValue(ExifInfo.ImageMake), "Cam")
        target.scaleToWidth(16)
        var small = tempFile("small.jpg")
        smallUrl = "file://" + small
        verify(target.save(smallUrl, "", 50))

        var exif = Qt.createQmlObject("import Terrix.Velkit 1.0; ExifInfo {}", testCase)
        verify(exif.load(small))
        compare(exif.imageValue(ExifInfo.ImageWidth), 16)
        compare(exif.imageValue(ExifInfo.ImageLength), 8)
        compare(exif.imageValue(ExifInfo.ImageMake), "Cam")
        exif.destroy()

        var png = tempFile("plain.png")
        verify(picture.save(png))
        verify(target.load(png))
        compare(target.exifInfo.imageTags, [])
        verify(!target.load(tempFile("missing.png")))
        verify(target.empty)
    }

    function test_clipboard() {
        Velkit.clipboard.text = "words"
        verify(!target.canPasteFromClipboard)
        verify(!target.pasteFromClipboard())
        verify(target.empty)
        picture.clear(5, 5)
        picture.fill("blue")
        verify(picture.copyToClipboard())
        verify(target.canPasteFromClipboard)
        verify(target.pasteFromClipboard())
        compare(target.pixel(2, 2), Qt.rgba(0, 0, 1, 1))
    }
}
