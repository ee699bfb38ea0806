import QtQuick 2.5
import QtTest 1.1
import QtQuick.Dialogs 1.2
import Terrix.Velkit 1.0
import Terrix.Velkit.Dialogs 1.0

Item {
    id: root

    width: 800
    height: 600

    // The tests run with a temporary HOME, so the pictures folder is theirs:
    //   Pictures/PHOTO.JPG, a.png, ~x.png, notes.txt,
    //   Pictures/Holidays/beach.png, Pictures/Empty/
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

        ImageChooserDialog {}
    }

    SignalSpy {
        id: acceptedSpy

        signalName: "accepted"
    }

    TestCase {
        name: "ImageChooserDialog"
        when: windowShown

        readonly property int okCancel: StandardButton.Ok | StandardButton.Cancel

        function initTestCase() {
            verify(pictures.path.indexOf("/tallyform-test.") >= 0, pictures.path);
            verify(pictures.makePath("Holidays"));
            verify(pictures.makePath("Empty"));
            ["PHOTO.JPG", "a.png", "~x.png", "Holidays/beach.png"].forEach(function (name) {
                verify(data.copyFile("wide.png", pictures.filePath(name)), name);
            });
            verify(pictures.writeTextFile("notes.txt", "not a picture"));
        }

        function openDialog(properties) {
            var dialog = createTemporaryObject(dialogComponent, root, properties || {});
            acceptedSpy.clear();
            acceptedSpy.target = dialog;
            dialog.open();
            tryCompare(dialog, "visible", true);
            var grid = findChild(dialog.contentItem, "imageGrid");
            verify(grid);
            waitForRendering(grid);
            return { dialog: dialog, grid: grid };
        }

        function entries(grid) {
            var texts = [];
            for (var i = 0; i < grid.model.length; i++)
                texts.push(grid.model[i].kind + ":" + grid.model[i].name);
            return texts.join(" ");
        }

        function cell(grid, index) {
            grid.positionViewAtIndex(index, GridView.Contain);
            for (var i = 0; i < grid.contentItem.children.length; i++) {
                var item = grid.contentItem.children[i];
                if (item.isImage !== undefined && grid.indexAt(item.x + 1, item.y + 1) === index)
                    return item;
            }
            fail("no cell for entry " + index);
        }

        function doubleClick(grid, index) {
            var item = cell(grid, index);
            mouseDoubleClickSequence(item, item.width / 2, item.height / 2);
        }

        function test_defaults() {
            var dialog = createTemporaryObject(dialogComponent, root);
            compare(dialog.visible, false);
            compare(dialog.title, "Images");
            compare(dialog.showFolders, true);
            compare(dialog.filter, ["*.jpg", "*.png"]);
            compare(dialog.imagePath, "");
            compare(dialog.fullScreen, false);
            compare(dialog.sizeRatio, 0.9);
        }

        // Images by name, matched without regard to case, then the parent
        // entry and the sub-folders; a "~" at the start of a file name does
        // not make it a folder.
        function test_listing() {
            var view = openDialog();
            compare(entries(view.grid),
                    "image:PHOTO.JPG image:a.png image:~x.png parent: folder:Empty folder:Holidays");
            compare(view.grid.currentIndex, 0);
            compare(view.dialog.standardButtons, okCancel);
            compare(view.dialog.imagePath, pictures.filePath("PHOTO.JPG"));
            compare(view.dialog.imageUrl, pictures.fileUrl("PHOTO.JPG"));
        }

        function test_listingWithoutFolders() {
            var view = openDialog({ showFolders: false, filter: "*.png" });
            compare(entries(view.grid), "image:a.png image:~x.png");
        }

        // A folder entry takes OK away and leaves the selected image as it
        // was; an image entry brings OK back with its path.
        function test_selection() {
            var view = openDialog();
            mouseClick(cell(view.grid, 4));
            compare(view.grid.currentIndex, 4);
            compare(view.dialog.standardButtons, StandardButton.Cancel);
            compare(view.dialog.imagePath, pictures.filePath("PHOTO.JPG"));
            mouseClick(cell(view.grid, 2));
            compare(view.dialog.standardButtons, okCancel);
            compare(view.dialog.imagePath, pictures.filePath("~x.png"));
            compare(view.dialog.imageUrl, pictures.fileUrl("~x.png"));
        }

        function test_doubleClickOnAnImageAccepts() {
            var view = openDialog();
            doubleClick(view.grid, 1);
            compare(acceptedSpy.count, 1);
            compare(view.dialog.imagePath, pictures.filePath("a.png"));
            compare(view.dialog.visible, false);
        }

        function test_foldersEnteredAndLeft() {
            var view = openDialog();
            doubleClick(view.grid, 5);
            compare(entries(view.grid), "image:beach.png parent:");
            compare(view.dialog.imagePath, pictures.filePath("Holidays/beach.png"));
            compare(view.dialog.standardButtons, okCancel);

            doubleClick(view.grid, 1);
            compare(entries(view.grid),
                    "image:PHOTO.JPG image:a.png image:~x.png parent: folder:Empty folder:Holidays");

            // A folder without images: the parent entry is current, Cancel only,
            // and the image chosen before stays.
            doubleClick(view.grid, 4);
            compare(entries(view.grid), "parent:");
            compare(view.grid.currentIndex, 0);
            compare(view.dialog.standardButtons, StandardButton.Cancel);
            compare(view.dialog.imagePath, pictures.filePath("PHOTO.JPG"));
            compare(acceptedSpy.count, 0);
        }

        function test_emptyFolderWithoutFolderEntries() {
            var view = openDialog({ showFolders: false, filter: "*.gif" });
            compare(view.grid.count, 0);
            compare(view.grid.currentIndex, -1);
            compare(view.dialog.standardButtons, StandardButton.Cancel);
        }

        // Showing the dialog again on the same contents keeps the current
        // cell; the buttons are the refresh's.
        function test_showAgainKeepsTheCurrentCell() {
            var view = openDialog();
            mouseClick(cell(view.grid, 4));
            view.dialog.close();
            tryCompare(view.dialog, "visible", false);
            view.dialog.open();
            tryCompare(view.dialog, "visible", true);
            compare(view.grid.currentIndex, 4);
            compare(view.dialog.standardButtons, okCancel);
            compare(view.dialog.imagePath, pictures.filePath("PHOTO.JPG"));
        }

        function parentIndex(grid) {
            return grid.model.map(function (entry) { return entry.kind; }).indexOf("parent");
        }

        // Up and up until the listing stays: that must be the root, which
        // holds the tests' temporary folder, and its parent entry does nothing.
        function test_parentEntryAtTheRootDoesNothing() {
            var view = openDialog();
            var before = "";
            for (var steps = 0; entries(view.grid) !== before; steps++) {
                verify(steps < 64, "no root reached");
                before = entries(view.grid);
                doubleClick(view.grid, parentIndex(view.grid));
            }
            verify(before.indexOf("folder:tmp") >= 0, before);
            compare(view.grid.currentIndex, parentIndex(view.grid));
            compare(acceptedSpy.count, 0);
        }
    }
}
