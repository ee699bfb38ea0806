import QtQuick 2.15
import QtTest 1.15

import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/media"
import "../../support/Find.js" as Find
import "../standins"

// The picture chooser: its page lists the JPEG files of the pictures folder
// setting; an accepted picture is copied under a new unique name before the
// user's handler runs; a failed copy reports nothing; back and cancel leave
// pictureUrl as it was.
Item {
    id: root

    width: 400
    height: 600

    Item {
        id: app

        property Settings settings: Settings {}
        property real titleBarHeight: 40
    }

    ControlFormViewStandIn {
        id: xform

        anchors.fill: parent
    }

    TestCase {
        id: testCase

        name: "XFormPictureChooser"
        when: windowShown

        Component {
            id: chooserComponent

            XFormPictureChooser {
                useFileDialog: false
            }
        }

        Component {
            id: folderComponent

            FileFolder {}
        }

        Component {
            id: formPage

            Item {}
        }

        property FileFolder pictures
        property FileFolder output

        function newFolder(name) {
            var folder = createTemporaryObject(folderComponent, testCase,
                                               { path: Velkit.userHomePath + "/" + name + "/" + Velkit.createUuidString(2) });
            verify(folder.makeFolder());
            return folder;
        }

        function init() {
            TestLog.clear();
            pictures = newFolder("pictures");
            output = newFolder("attachments");
            app.settings.setValue("picturesFolder", pictures.path);
            xform.popoverStackView.push({ item: formPage, immediate: true });
        }

        function cleanup() {
            xform.popoverStackView.clear();
        }

        function chooser(properties) {
            var props = { outputFolder: output, outputPrefix: "Image" };
            for (var key in properties) {
                props[key] = properties[key];
            }
            return createTemporaryObject(chooserComponent, root, props);
        }

        function openPage(pictureChooser) {
            pictureChooser.open();
            compare(xform.popoverStackView.depth, 2);
            return xform.popoverStackView.currentItem;
        }

        function test_pageListsJpegFilesInAnyCase() {
            ["b.JPG", "a.jpg", "c.Jpg", "d.jpeg", "e.png"].forEach(function (name) {
                verify(pictures.writeTextFile(name, name));
            });
            verify(pictures.makePath("sub.jpg"));
            var page = openPage(chooser({}));
            compare(page.picturesPath, pictures.path);
            compare(page.picturesModel, ["a.jpg", "b.JPG", "c.Jpg"]);
            verify(page.picturesGridView.visible);
            compare(page.picturesGridView.count, 3);
        }

        function test_emptyFolderSaysSoAndShowsThePath() {
            verify(pictures.writeTextFile("only.png", "x"));
            var page = openPage(chooser({}));
            compare(page.picturesModel.length, 0);
            verify(!page.picturesGridView.visible);
            verify(page.pathInfo.visible);
            var texts = Find.all(page, "").filter(function (item) {
                return item.text === "No pictures found" && item.visible;
            });
            compare(texts.length, 1);
        }

        function test_pathRowChangesAndRemembersTheFolder() {
            var page = openPage(chooser({}));
            var other = newFolder("more");
            verify(other.writeTextFile("x.jpg", "x"));
            page.pathText.text = other.path;
            page.pathText.editingFinished();
            compare(page.picturesModel, ["x.jpg"]);
            compare(app.settings.value("picturesFolder", ""), other.path);
        }

        function test_clickCopiesBeforeTheUsersHandler() {
            verify(pictures.writeTextFile("photo.JPG", "picture bytes"));
            var pictureChooser = chooser({});
            var seen = [];
            pictureChooser.accepted.connect(function () {
                var name = Velkit.fileInfo(Velkit.resolvedPath(pictureChooser.pictureUrl)).fileName;
                seen.push([name, output.fileExists(name), output.readTextFile(name)]);
            });
            var page = openPage(pictureChooser);
            page.choose("photo.JPG");
            compare(seen.length, 1);
            verify(/^Image-[0-9a-f]{32}\.JPG$/.test(seen[0][0]), seen[0][0]);
            compare(seen[0][1], true);
            compare(seen[0][2], "picture bytes");
            compare(xform.popoverStackView.depth, 1, "the page pops");

            // A second choice makes another copy; the picture stays as it was.
            openPage(pictureChooser).choose("photo.JPG");
            compare(seen.length, 2);
            verify(seen[1][0] !== seen[0][0]);
            compare(pictures.readTextFile("photo.JPG"), "picture bytes");
            compare(output.fileNames("*").length, 2);
        }

        function test_extensionRule_data() {
            return [
                { tag: "plain suffix", name: "a.jpeg", extension: "jpeg" },
                { tag: "&ext= names the type", name: "asset.id&ext=PNG", extension: "PNG" },
                { tag: "no dot", name: "photo", extension: "" }
            ];
        }

        function test_extensionRule(data) {
            verify(pictures.writeTextFile(data.name, "x"));
            var pictureChooser = chooser({});
            pictureChooser.choose(pictures.fileUrl(data.name));
            var name = Velkit.fileInfo(Velkit.resolvedPath(pictureChooser.pictureUrl)).fileName;
            compare(name.substring(name.indexOf(".") + 1), data.extension);
        }

        function test_withoutCopyTheOriginalIsReported() {
            verify(pictures.writeTextFile("keep.jpg", "x"));
            var pictureChooser = chooser({ copyToOutputFolder: false });
            pictureChooser.choose(pictures.fileUrl("keep.jpg"));
            compare(pictureChooser.pictureUrl, pictures.fileUrl("keep.jpg"));
            compare(output.fileNames("*").length, 0);
        }

        function test_backAndFailedCopiesLeavePictureUrl() {
            verify(pictures.writeTextFile("one.jpg", "x"));
            var pictureChooser = chooser({});
            pictureChooser.choose(pictures.fileUrl("one.jpg"));
            var first = pictureChooser.pictureUrl;
            var accepted = 0;
            var rejected = 0;
            pictureChooser.accepted.connect(function () { accepted++; });
            pictureChooser.rejected.connect(function () { rejected++; });

            var page = openPage(pictureChooser);
            findChild(page, "backButton").clicked();
            compare(rejected, 1);
            compare(xform.popoverStackView.depth, 1);
            compare(pictureChooser.pictureUrl, first);

            // A missing source, then a missing output folder.
            pictureChooser.choose(pictures.fileUrl("gone.jpg"));
            pictureChooser.outputFolder = createTemporaryObject(folderComponent, testCase,
                                                                { path: output.path + "/not/there" });
            pictureChooser.choose(pictures.fileUrl("one.jpg"));
            compare(accepted, 0);
            compare(pictureChooser.pictureUrl, first);
            compare(TestLog.count("Unable to copy picture:"), 2);
        }
    }
}
