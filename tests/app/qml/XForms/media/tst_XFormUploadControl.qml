import QtQuick 2.15
import QtTest 1.15

import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../support"
import "../FormFixtures.js" as FormFixtures

// The image question on a real form: a picked picture is copied, shrunk to
// the capture width upright and with its EXIF tags, shown and named in the
// record; a photo from the camera page; turning, renaming, deleting,
// relevance and read-only files.
Item {
    id: root

    width: 400
    height: 800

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

    TestCase {
        id: testCase

        name: "XFormUploadControl"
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

        Component {
            id: folderComponent

            FileFolder {}
        }

        readonly property string formText: "<h:html xmlns='http://www.w3.org/2002/xforms' "
                + "xmlns:h='http://www.w3.org/1999/xhtml' xmlns:jr='http://openrosa.org/javarosa'>"
                + "<h:head><model><instance><data><show>yes</show><site_photo/></data></instance>"
                + "<bind nodeset='/data/show' type='string'/>"
                + "<bind nodeset='/data/site_photo' type='binary' relevant=\" /data/show = 'yes'\"/>"
                + "</model></h:head><h:body>"
                + "<input ref='/data/show'><label>Show</label></input>"
                + "<upload ref='/data/site_photo' mediatype='image/*'><label>Site photo</label></upload>"
                + "</h:body></h:html>";

        property FileFolder sourceFolder

        function init() {
            TestLog.clear();
            sourceFolder = createTemporaryObject(folderComponent, testCase,
                                                 { path: Velkit.userHomePath + "/pictures/" + Velkit.createUuidString(2) });
            verify(sourceFolder.makeFolder());
        }

        function open() {
            var source = FormFixtures.surveyFolder("photos", formText).fileUrl("photos.xml");
            var form = createTemporaryObject(formComponent, root, { source: source });
            compare(form.status, form.statusReady, form.errorMessage);
            return form;
        }

        function upload(form) {
            var node = form.controlNodes["/data/site_photo"];
            verify(node && node.control, "no image control");
            return node.control;
        }

        function stored(form) {
            return form.formData.valueByField(form.schema.fieldNodes["/data/site_photo"]);
        }

        // A plain JPEG of the size.
        function writeJpeg(name, width, height) {
            var image = createTemporaryObject(imageComponent, testCase);
            image.clear(width, height, ImageObject.ImageFormatRGB32);
            image.fill("blue");
            var path = sourceFolder.filePath(name);
            verify(image.save(path));
            return path;
        }

        // A JPEG whose left half is red and right half blue.
        function writeHalvesJpeg(name, width, height) {
            var path = sourceFolder.filePath(name);
            TestProcess.run("convert", ["-size", width + "x" + height, "xc:blue", "-fill", "red",
                                        "-draw", "rectangle 0,0 " + (width / 2 - 1) + "," + (height - 1), path]);
            compare(TestProcess.exitCode, 0, TestProcess.errorOutput);
            return path;
        }

        function isRed(color) {
            return color.r > 0.8 && color.g < 0.2 && color.b < 0.2;
        }

        function exiftool(args) {
            var output = TestProcess.run("exiftool", args);
            compare(TestProcess.exitCode, 0, TestProcess.errorOutput);
            return output;
        }

        function tags(path) {
            return JSON.parse(exiftool(["-n", "-j", "-G1", "-a", path]))[0];
        }

        function pick(control, path) {
            var accepted = false;
            var handler = function () { accepted = true; };
            control.pictureChooser.accepted.connect(handler);
            control.pictureChooser.choose(Velkit.resolvedPathUrl(path));
            control.pictureChooser.accepted.disconnect(handler);
            return accepted;
        }

        function size(path) {
            var image = createTemporaryObject(imageComponent, testCase);
            verify(image.load(path), path);
            return image.width + "x" + image.height;
        }

        // The file dialog opens in the pictures folder and offers images
        // first.
        function test_fileDialogOpensInThePicturesFolder() {
            var form = open();
            var control = upload(form);
            var dialog = control.pictureChooser.fileDialog();
            verify(dialog);
            compare(Velkit.urlInfo(dialog.folder).localFile,
                    Velkit.standardPaths.writableLocation(StandardPaths.PicturesLocation));
            verify(/^Images \(.*\*\.jpg.*\)$/.test(dialog.nameFilters[0]), dialog.nameFilters[0]);
            compare(dialog.selectedNameFilter, dialog.nameFilters[0]);
            dialog.destroy();
        }

        function test_prefixFromTheNodeset() {
            var form = open();
            compare(upload(form).imagePrefix, "site_photo");
            verify(TestLog.contains("upload prefix: site_photo"));
        }

        function test_pickIsResizedByWidthShownAndStored_data() {
            return [
                { tag: "landscape", width: 4000, height: 3000, size: "640x480" },
                { tag: "portrait", width: 3000, height: 4000, size: "640x853" },
                { tag: "narrow stays", width: 600, height: 2000, size: "600x2000" }
            ];
        }

        function test_pickIsResizedByWidthShownAndStored(data) {
            var form = open();
            var control = upload(form);
            var original = writeJpeg("original.jpg", data.width, data.height);
            verify(pick(control, original));
            var name = stored(form);
            verify(/^site_photo-[0-9a-f]{32}\.jpg$/.test(name), name);
            compare(control.imagePath, form.attachmentsFolder.filePath(name));
            compare(control.imageUrl, form.attachmentsFolder.fileUrl(name));
            compare(size(control.imagePath), data.size);
            compare(size(original), data.width + "x" + data.height, "the chosen file is left alone");
            verify(control.rotateLeftButton.visible && control.deleteButton.visible);
            compare(control.imageFileNameTextInput.text, name);
            tryCompare(control.imagePreview, "status", Image.Ready);
        }

        function test_noResizeAtCaptureResolutionZero() {
            var form = open();
            form.captureResolution = 0;
            var control = upload(form);
            verify(pick(control, writeJpeg("big.jpg", 1000, 500)));
            compare(size(control.imagePath), "1000x500");
            verify(TestLog.contains("No image resize: 0"));
        }

        // A photo standing on its side (EXIF orientation 6) with a date, a
        // position and a maker note: the copy is upright, 640 wide, and keeps
        // its tags with the orientation 1.
        function test_resizeKeepsTagsAndTurnsUpright() {
            var form = open();
            var control = upload(form);
            var original = writeHalvesJpeg("sideways.jpg", 2000, 1000);
            exiftool(["-overwrite_original", "-n", "-Orientation=6", "-DateTimeOriginal=2026:01:02 03:04:05",
                      "-GPSLatitude=33.5", "-GPSLatitudeRef=S", "-GPSImgDirection=90", "-Software=Camera X",
                      original]);
            verify(pick(control, original));
            compare(size(control.imagePath), "640x1280");
            var after = tags(control.imagePath);
            compare(after["IFD0:Orientation"], 1);
            compare(after["ExifIFD:DateTimeOriginal"], "2026:01:02 03:04:05");
            compare(after["GPS:GPSLatitudeRef"], "S");
            fuzzyCompare(after["GPS:GPSLatitude"], 33.5, 1e-6);
            compare(after["GPS:GPSImgDirection"], 90);
            compare(after["IFD0:Software"], "Camera X");
            // The left (red) half of the stored picture is now its top.
            var image = createTemporaryObject(imageComponent, testCase);
            verify(image.load(control.imagePath));
            verify(isRed(image.pixel(320, 100)), image.pixel(320, 100));
            verify(!isRed(image.pixel(320, 1180)), image.pixel(320, 1180));
        }

        function test_rotateLeftThenRightGivesTheFirstPicture() {
            var form = open();
            var control = upload(form);
            verify(pick(control, writeHalvesJpeg("turn.jpg", 320, 200)));
            var name = stored(form);
            var image = createTemporaryObject(imageComponent, testCase);
            control.rotateLeftButton.clicked();
            compare(size(control.imagePath), "200x320");
            // Turned left, the red left half lies at the bottom.
            verify(image.load(control.imagePath));
            verify(isRed(image.pixel(100, 300)) && !isRed(image.pixel(100, 20)));
            control.rotateRightButton.clicked();
            compare(size(control.imagePath), "320x200");
            verify(image.load(control.imagePath));
            verify(isRed(image.pixel(20, 100)) && !isRed(image.pixel(300, 100)));
            compare(stored(form), name, "turning keeps the name");
        }

        function test_readOnlyPictureIsMadeWritable() {
            var form = open();
            var control = upload(form);
            verify(pick(control, writeJpeg("locked.jpg", 320, 200)));
            var info = Velkit.fileInfo(control.imagePath);
            info.permissions = FileInfo.ReadUser | FileInfo.ReadOwner;
            info.refresh();
            verify(!(info.permissions & FileInfo.WriteOwner));
            control.rotateImage(control.imagePath, 90);
            verify(TestLog.contains("File is read-only. Setting write permission:"));
            info.refresh();
            verify(info.permissions & FileInfo.WriteOwner);
            compare(size(control.imagePath), "200x320");
        }

        function rename(control, newBase) {
            var field = control.imageFileNameTextInput;
            field.forceActiveFocus();
            tryVerify(function () { return field.activeFocus; }, 1000, "no focus");
            var shown = field.text;
            field.text = newBase;
            field.focus = false;
            root.forceActiveFocus();
            tryVerify(function () { return !field.activeFocus; }, 1000, "focus kept");
            return shown;
        }

        function test_rename_data() {
            return [
                { tag: "new name", original: "site-1.jpg", edit: "front", stored: "front.jpg", refused: false },
                { tag: "unchanged", original: "site-1.jpg", edit: "site-1", stored: "site-1.jpg", refused: false },
                { tag: "splits at the last dot", original: "a.b.jpg", edit: "a.b.c", stored: "a.b.c.jpg", refused: false },
                { tag: "existing name", original: "site-1.jpg", edit: "taken", stored: "site-1.jpg", refused: true },
                { tag: "slash", original: "site-1.jpg", edit: "../x", stored: "site-1.jpg", refused: true },
                { tag: "backslash", original: "site-1.jpg", edit: "a\\b", stored: "site-1.jpg", refused: true },
                { tag: "dots", original: "site-1.jpg", edit: "..", stored: "site-1.jpg", refused: true },
                { tag: "nothing left", original: "site-1.jpg", edit: "  ", stored: "site-1.jpg", refused: true }
            ];
        }

        function test_rename(data) {
            var form = open();
            var control = upload(form);
            var folder = form.attachmentsFolder;
            folder.removeFile(data.original);
            folder.removeFile(data.stored);
            verify(folder.copyFile(writeJpeg("source.jpg", 64, 48), folder.filePath(data.original)));
            verify(folder.writeTextFile("taken.jpg", "x"));
            control.setValue(data.original);
            var shown = rename(control, data.edit);
            compare(shown, data.original.substring(0, data.original.lastIndexOf(".")), "edits the name before the last dot");
            compare(stored(form), data.stored);
            verify(folder.fileExists(data.stored));
            compare(control.imageFileNameTextInput.text, data.stored);
            compare(Qt.colorEqual(control.imageFileNameTextInput.color, "red"), data.refused);
            folder.removeFile(data.stored);
            folder.removeFile("taken.jpg");
        }

        function test_deleteAsksAndStoresNull() {
            var form = open();
            var control = upload(form);
            verify(pick(control, writeJpeg("gone.jpg", 64, 48)));
            var name = stored(form);
            var path = control.imagePath;
            var panel = control.confirmDelete();
            compare(panel.title, "Confirm Image Delete");
            compare(panel.question, "Are you sure you want to delete " + name + "?");
            panel.button1Callback();
            compare(stored(form), null);
            compare(control.imagePath, "");
            compare(control.imageUrl.toString(), "");
            verify(!Velkit.fileInfo(path).exists);
            verify(!control.deleteButton.visible);
            panel.close();
        }

        function test_irrelevantClearsTheValueAndKeepsTheFile() {
            var form = open();
            var control = upload(form);
            verify(pick(control, writeJpeg("kept.jpg", 64, 48)));
            var path = control.imagePath;
            form.controlNodes["/data/show"].control.setValue("no", 1);
            verify(!control.relevant);
            compare(stored(form), undefined);
            verify(Velkit.fileInfo(path).exists);
            form.controlNodes["/data/show"].control.setValue("yes", 1);
            compare(stored(form), undefined, "the value does not come back");
        }

        function test_setValueEmptyAndMissing() {
            var form = open();
            var control = upload(form);
            control.setValue("missing.jpg");
            compare(stored(form), "missing.jpg");
            verify(control.deleteButton.visible);
            compare(control.imageFileNameTextInput.text, "missing.jpg");
            [null, undefined, ""].forEach(function (value) {
                control.setValue(value);
                compare(control.imagePath, "");
                verify(!control.deleteButton.visible);
            });
        }

        function test_failedCopyLeavesTheValue() {
            var form = open();
            var control = upload(form);
            verify(pick(control, writeJpeg("first.jpg", 64, 48)));
            var name = stored(form);
            verify(!pick(control, sourceFolder.filePath("no-such.jpg")));
            compare(stored(form), name);
            verify(TestLog.contains("Unable to copy picture:"));
        }

        // The camera page pushed by the camera button hands its saved photo
        // to the question, which shrinks it and stores its name.
        function test_photoFromTheCameraPage() {
            var form = open();
            var control = upload(form);
            verify(!control.cameraButton.enabled, "no camera on this machine");
            var depth = form.depth;
            control.cameraButton.clicked();
            compare(form.depth, depth + 1);
            var page = form.currentItem;
            compare(page.imagePrefix, "site_photo");
            compare(page.title, "Site photo");
            compare(JSON.parse(page.makerNote), { "nodeset": "/data/site_photo" });
            var path = form.attachmentsFolder.filePath("site_photo-20260101-120000.jpg");
            form.attachmentsFolder.removeFile("site_photo-20260101-120000.jpg");
            var image = createTemporaryObject(imageComponent, testCase);
            image.clear(1280, 960, ImageObject.ImageFormatRGB32);
            verify(image.save(path));
            page.camera.imageCapture.imageSaved(1, path);
            compare(stored(form), "site_photo-20260101-120000.jpg");
            compare(size(path), "640x480");
            tryCompare(form, "depth", depth);
        }
    }
}
