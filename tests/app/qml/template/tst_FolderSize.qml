import QtQuick 2.5
import QtTest 1.1
import Terrix.Velkit 1.0

import "../../../../app/qml/template"

Item {
    id: root

    Component {
        id: sizeComponent

        FolderSize {
            entriesPerSlice: 2
        }
    }

    TestCase {
        name: "FolderSize"

        // Several slices: files at four depths and an empty folder.
        function test_countsInSlices() {
            var base = Velkit.fileFolder(Velkit.temporaryFolder.filePath("folder-size-" + Velkit.createUuidString(2)));
            verify(base.makePath("a/b/c"));
            verify(base.makePath("empty"));
            verify(base.writeTextFile("one.txt", "x".repeat(100)));
            verify(base.writeTextFile("a/two.txt", "x".repeat(20)));
            verify(base.writeTextFile("a/b/three.txt", "x".repeat(3)));
            verify(base.writeTextFile("a/b/c/four.txt", "x".repeat(4000)));
            verify(base.writeTextFile("a/b/c/five.txt", "x".repeat(5)));

            var size = createTemporaryObject(sizeComponent, root, { path: base.path });
            compare(size.bytes, -1);
            verify(size.counting);
            tryCompare(size, "bytes", 4128);
            verify(!size.counting);

            // Counted again from the start on request.
            verify(base.writeTextFile("six.txt", "x".repeat(6)));
            size.count();
            compare(size.bytes, -1);
            tryCompare(size, "bytes", 4134);
            base.removeFolder();
        }

        function test_missingFolderCountsZero() {
            var size = createTemporaryObject(sizeComponent, root, { path: "/no/such/folder/anywhere" });
            compare(size.bytes, 0);
            verify(!size.counting);
            size.path = "";
            compare(size.bytes, 0);
        }
    }
}
