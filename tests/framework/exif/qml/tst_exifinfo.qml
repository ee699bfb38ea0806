import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

TestCase {
    id: testCase

    name: "ExifInfo"

    ExifInfo {
        id: exif
    }

    ImageObject {
        id: photoMaker
    }

    SignalSpy {
        id: exifChanged

        target: exif
        signalName: "exifChanged"
    }

    function tempFile(name) {
        return Velkit.standardPaths.writableLocation(StandardPaths.TempLocation) + "/" + Velkit.createId() + name
    }

    // A JPEG as the camera leaves it: no EXIF block of its own.
    function newPhoto() {
        photoMaker.clear(24, 16, ImageObject.ImageFormatRGB32)
        photoMaker.fill("green")
        photoMaker.exifInfo.load(tempFile("none"))
        var path = tempFile("photo.jpg")
        verify(photoMaker.save(path))
        return path
    }

    function test_tagPhotoAsTheCameraDoes() {
        var path = newPhoto()
        exifChanged.clear()
        verify(!exif.load(path))
        verify(!exif.isExifValid)
        verify(isNaN(exif.gpsLatitude))
        compare(exif.fileName.slice(-9), "photo.jpg")

        var taken = new Date(2017, 2, 5, 14, 7, 9)
        exif.setImageValue(ExifInfo.ImageDateTime, taken)
        exif.setImageValue(ExifInfo.ImageSoftware, "Tallyform")
        exif.setImageValue(ExifInfo.ImageXPTitle, "Süd")
        exif.setExtendedValue(ExifInfo.ExtendedMakerNote, "note")
        exif.setGpsValue(ExifInfo.GpsSpeed, 3.5)
        exif.gpsLatitude = -33.8688
        exif.gpsLongitude = 0
        exif.gpsAltitude = -12.5
        verify(exif.isExifValid)
        verify(exif.save(path))

        var reread = Qt.createQmlObject("import Terrix.Velkit 1.0; ExifInfo {}", testCase)
        reread.filePath = path
        verify(reread.isExifValid)
        compare(reread.imageValue(ExifInfo.ImageDateTime), taken)
        compare(reread.imageValue(ExifInfo.ImageSoftware), "Tallyform")
        compare(reread.imageValue(ExifInfo.ImageXPTitle), "Süd")
        compare(reread.gpsValue(ExifInfo.GpsSpeed), 3.5)
        compare(reread.gpsValue(ExifInfo.GpsLatitudeRef), "S")
        compare(reread.gpsValue(ExifInfo.GpsLongitudeRef), "E")
        compare(reread.gpsValue(ExifInfo.GpsVersionId), [2, 3, 0, 0])
        fuzzyCompare(reread.gpsLatitude, -33.8688, 1e-6)
        compare(reread.gpsLongitude, 0)
        compare(reread.gpsAltitude, -12.5)
        compare(reread.imageTags, [ExifInfo.ImageSoftware, ExifInfo.ImageDateTime, ExifInfo.ImageXPTitle])
        compare(reread.extendedTags, [ExifInfo.ExtendedExifVersion, ExifInfo.ExtendedMakerNote])
        compare(reread.gpsValue(ExifInfo.GpsDop), undefined)
        reread.destroy()
    }

    function test_removeAndClear() {
        exif.clear()
        verify(exif.isExifValid)
        exif.setImageValue(ExifInfo.ImageMake, "Cam")
        exif.setImageValue(ExifInfo.ImageModel, "X")
        exif.removeImageValue(ExifInfo.ImageMake)
        compare(exif.imageTags, [ExifInfo.ImageModel])
        exif.gpsLatitude = 45.5
        exif.removeGpsValue(ExifInfo.GpsLatitude)
        verify(isNaN(exif.gpsLatitude))
        exif.clear()
        compare(exif.imageTags, [])
        compare(exif.gpsTags, [])
    }

    function test_tagNames_data() {
        return [
            { tag: "image", name: exif.imageTagName(ExifInfo.ImageXPTitle), expected: "ImageXPTitle" },
            { tag: "unnamed", name: exif.imageTagName(12345), expected: "" },
            { tag: "extended", name: exif.extendedTagName(37500), expected: "ExtendedMakerNote" },
            { tag: "gps", name: exif.gpsTagName(2), expected: "GpsLatitude" }
        ]
    }

    function test_tagNames(data) {
        compare(data.name, data.expected)
    }

    function test_sameFileLoadsAgain() {
        var path = newPhoto()
        exifChanged.clear()
        exif.filePath = path
        exif.filePath = path
        compare(exifChanged.count, 2)
        exif.url = exif.url
        compare(exifChanged.count, 2)
    }
}
