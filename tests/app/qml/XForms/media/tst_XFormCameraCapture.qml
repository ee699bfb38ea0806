import QtQuick 2.15
import QtTest 1.15

import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/media"
import "../../support"
import "../standins"

// The camera page without a camera: the test hands the camera's imageSaved
// a JPEG it wrote. The page tags it (read back with exiftool), reports it,
// pops itself and remembers the camera; the shutter waits for a running
// capture; the first position fix is kept.
Item {
    id: root

    width: 400
    height: 600

    Item {
        id: app

        property Settings settings: Settings {}
        property QtObject info: QtObject {
            property string title: "Tallyform Test"
        }
    }

    ControlFormViewStandIn {
        id: xform

        anchors.fill: parent
        positionSourceManager: positionManager
    }

    PositionSourceManagerStandIn {
        id: positionManager
    }

    TestCase {
        id: testCase

        name: "XFormCameraCapture"
        when: windowShown

        Component {
            id: cameraPage

            XFormCameraCapture {}
        }

        Component {
            id: formPage

            Item {}
        }

        Component {
            id: folderComponent

            FileFolder {}
        }

        Component {
            id: imageComponent

            ImageObject {}
        }

        SignalSpy {
            id: capturedSpy

            signalName: "captured"
        }

        property FileFolder folder

        function init() {
            folder = createTemporaryObject(folderComponent, testCase,
                                           { path: Velkit.userHomePath + "/camera/" + Velkit.createUuidString(2) });
            verify(folder.makeFolder());
            app.settings.remove("Camera/deviceId");
            capturedSpy.clear();
            // The form's own page lies below the pages pushed over it.
            xform.popoverStackView.push({ item: formPage, immediate: true });
        }

        function cleanup() {
            xform.popoverStackView.clear();
        }

        function openPage(properties) {
            var props = { imagesFolder: folder, imagePrefix: "site_photo" };
            for (var key in properties) {
                props[key] = properties[key];
            }
            xform.popoverStackView.push({ item: cameraPage, properties: props, immediate: true });
            var page = xform.popoverStackView.currentItem;
            verify(page);
            capturedSpy.target = page;
            return page;
        }

        // A small JPEG without EXIF data, as a camera might write it.
        function writeJpeg(name) {
            var image = createTemporaryObject(imageComponent, testCase);
            image.clear(64, 48, ImageObject.ImageFormatRGB32);
            image.fill("steelblue");
            var path = folder.filePath(name);
            verify(image.save(path));
            return path;
        }

        function readBytes(path) {
            return folder.readFile(Velkit.fileInfo(path).fileName, { "binary": true });
        }

        function exifTags(path) {
            var output = TestProcess.run("exiftool", ["-n", "-j", "-G1", "-a", path]);
            compare(TestProcess.exitCode, 0, TestProcess.errorOutput);
            return JSON.parse(output)[0];
        }

        function position(properties) {
            var fix = {
                "coordinate": { "latitude": -33.5, "longitude": 151.25, "altitude": -12 },
                "altitudeValid": true,
                "direction": 270.5,
                "directionValid": true,
                "horizontalAccuracy": 5,
                "horizontalAccuracyValid": true,
                "speed": 10,
                "speedValid": true,
                "timestamp": new Date(Date.UTC(2026, 5, 30, 23, 59, 30, 500))
            };
            for (var key in properties) {
                fix[key] = properties[key];
            }
            return fix;
        }

        function localDateTime(text) {
            var match = /^(\d{4}):(\d\d):(\d\d) (\d\d):(\d\d):(\d\d)$/.exec(text);
            verify(match, text);
            return new Date(+match[1], +match[2] - 1, +match[3], +match[4], +match[5], +match[6]);
        }

        function test_savedPhotoIsTaggedReportedAndClosesThePage() {
            var page = openPage({ title: "Site photo", makerNote: JSON.stringify({ "nodeset": "/data/site_photo" }) });
            verify(page.positionSourceConnection.active);
            positionManager.newPosition(position(), false);
            verify(!page.positionSourceConnection.active, "one fix per activation");
            compare(page.location.datum, "WGS-84");
            compare(page.location.latitude, -33.5);
            page.compassAzimuth = 12.25;

            var path = writeJpeg("site_photo-20260630-235930.jpg");
            var before = new Date();
            before.setMilliseconds(0);
            page.camera.imageCapture.imageSaved(7, path);

            compare(capturedSpy.count, 1);
            compare(capturedSpy.signalArguments[0][0], path);
            compare(capturedSpy.signalArguments[0][1], Velkit.resolvedPathUrl(path));
            compare(xform.popoverStackView.depth, 1, "the page pops itself");

            var tags = exifTags(path);
            var saved = localDateTime(tags["IFD0:ModifyDate"]);
            verify(saved >= before && saved <= new Date(), tags["IFD0:ModifyDate"]);
            compare(tags["IFD0:Software"], "Tallyform Test");
            compare(tags["IFD0:XPTitle"], "Site photo");
            compare(tags["ExifIFD:DateTimeOriginal"], tags["IFD0:ModifyDate"]);
            compare(tags["ExifIFD:CreateDate"], tags["IFD0:ModifyDate"]);
            var makerNote = tags["ExifIFD:MakerNoteUnknownText"] || tags["ExifIFD:MakerNote"];
            compare(makerNote, "{\"nodeset\":\"/data/site_photo\"}");
            compare(tags["GPS:GPSVersionID"], "2 3 0 0");
            // The fix's own date and time in UTC, not the save time.
            compare(tags["GPS:GPSDateStamp"], "2026:06:30");
            compare(tags["GPS:GPSTimeStamp"], "23:59:30.5");
            compare(tags["GPS:GPSMapDatum"], "WGS-84");
            compare(tags["GPS:GPSLatitudeRef"], "S");
            fuzzyCompare(tags["GPS:GPSLatitude"], 33.5, 1e-6);
            compare(tags["GPS:GPSLongitudeRef"], "E");
            fuzzyCompare(tags["GPS:GPSLongitude"], 151.25, 1e-6);
            compare(tags["GPS:GPSAltitude"], 12);
            compare(tags["GPS:GPSAltitudeRef"], 1);
            compare(tags["GPS:GPSHPositioningError"], 5);
            compare(tags["GPS:GPSSpeed"], 36);
            compare(tags["GPS:GPSSpeedRef"], "K");
            compare(tags["GPS:GPSTrack"], 270.5);
            compare(tags["GPS:GPSTrackRef"], "T");
            compare(tags["GPS:GPSImgDirection"], 12.25);
            compare(tags["GPS:GPSImgDirectionRef"], "M");
        }

        function test_tagsFollowTheirConditions() {
            var page = openPage({ makerNote: "" });
            positionManager.newPosition(position({ "altitudeValid": false, "speedValid": false,
                                                    "directionValid": false, "horizontalAccuracyValid": false }),
                                         false);
            var path = writeJpeg("conditions.jpg");
            page.updateExif(path);
            var tags = exifTags(path);
            compare(tags["IFD0:XPTitle"], "Camera");
            verify(!("ExifIFD:MakerNote" in tags) && !("ExifIFD:MakerNoteUnknownText" in tags), "no maker note");
            compare(tags["GPS:GPSLatitudeRef"], "S");
            ["GPS:GPSAltitude", "GPS:GPSAltitudeRef", "GPS:GPSHPositioningError", "GPS:GPSSpeed", "GPS:GPSSpeedRef",
             "GPS:GPSTrack", "GPS:GPSTrackRef", "GPS:GPSImgDirection", "GPS:GPSImgDirectionRef"].forEach(function (tag) {
                verify(!(tag in tags), tag);
            });
        }

        function test_withoutFixOrCompassTheFileIsUntouched() {
            var page = openPage({});
            page.positionSourceConnection.release();
            var path = writeJpeg("untouched.jpg");
            var bytes = readBytes(path);
            page.updateExif(path);
            compare(readBytes(path), bytes);
        }

        function test_compassOnlyWritesTheDirection() {
            var page = openPage({});
            page.compassAzimuth = 359.99;
            var path = writeJpeg("compass.jpg");
            page.updateExif(path);
            var tags = exifTags(path);
            compare(tags["GPS:GPSImgDirection"], 359.99);
            compare(tags["GPS:GPSImgDirectionRef"], "M");
            compare(tags["GPS:GPSVersionID"], "2 3 0 0");
            ["IFD0:ModifyDate", "IFD0:Software", "IFD0:XPTitle", "GPS:GPSLatitude", "GPS:GPSDateStamp"]
                .forEach(function (tag) {
                    verify(!(tag in tags), tag);
                });
        }

        function test_shutterWaitsForTheRunningCapture() {
            var page = openPage({});
            verify(page.shutterButton.enabled);
            page.captureImage();
            // Without a camera the capture fails at once or stays pending;
            // either way a second press starts nothing while it runs.
            if (page.capturing) {
                verify(!page.shutterButton.enabled);
                page.captureImage();
                verify(page.capturing);
            }
            tryVerify(function () { return !page.capturing; }, 5000, "a failed capture frees the shutter");
            verify(page.shutterButton.enabled);
            compare(capturedSpy.count, 0);
            compare(xform.popoverStackView.depth, 2, "a failed capture keeps the page open");
        }

        function test_backPopsWithoutSignalAndSavesTheCamera() {
            app.settings.setValue("Camera/deviceId", "camera-7");
            var page = openPage({});
            // The camera chosen at start (none on a machine without one).
            var chosen = page.camera.deviceId || "none";
            var backButton = findChild(page, "backButton");
            backButton.clicked();
            compare(capturedSpy.count, 0);
            compare(xform.popoverStackView.depth, 1);
            tryVerify(function () { return app.settings.value("Camera/deviceId", "none") === chosen; }, 2000,
                      "the camera in use is saved on destruction");
        }

        function test_positionButtonTogglesTheFix() {
            var page = openPage({});
            verify(page.positionButton.visible);
            verify(page.positionSourceConnection.active);
            positionManager.newPosition(position(), false);
            var first = page.location;
            page.positionButton.clicked();
            verify(page.positionSourceConnection.active);
            page.positionButton.clicked();
            verify(!page.positionSourceConnection.active);
            positionManager.newPosition(position({ "coordinate": { "latitude": 1, "longitude": 2, "altitude": 3 } }),
                                         false);
            compare(page.location, first, "a stopped wait keeps the last location");
        }

        function test_noPositionSourceHidesTheButton() {
            positionManager.valid = false;
            var page = openPage({});
            verify(!page.positionButton.visible);
            verify(!page.positionSourceConnection.active);
            compare(page.location, undefined);
            positionManager.valid = true;
        }
    }
}
