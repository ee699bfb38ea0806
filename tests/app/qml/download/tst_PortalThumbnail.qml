import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0
import Tallyform.TestSupport 1.0

import "../../../../app/qml/Portal"
import "../../../../app/qml/template"
import "../Portal"

// A portal item's thumbnail from a portal that sends too much, or something
// that is no image: nothing of it stays in the cache, and an image is
// decoded at the size it is shown.
TestCase {
    id: testCase

    name: "PortalThumbnail"
    when: windowShown

    readonly property var signedInPortal: portal
    readonly property string cacheName: "thumbnail-cache-" + Date.now()
    property var cache: Velkit.fileFolder(Velkit.temporaryFolder.filePath(cacheName))

    function initTestCase() {
        standIn.call("POST", "/_server/items", { users: [{ username: "viewer2", password: "view2-pass",
                                                           fullName: "Vi Ewer", orgId: "org1",
                                                           role: "org_user", privileges: ["features:user:edit"] }] });
        portal.portalUrl = standIn.url;
        portal.setUser("viewer2", "view2-pass");
        tryCompare(portal, "signedIn", true, 10000);
    }

    function cleanupTestCase() {
        Velkit.temporaryFolder.removeFolder(cacheName, true);
    }

    function init() {
        cache.makeFolder();
        TestLog.clear();
    }

    // A PNG of the given size, all one colour, as base 64 (made by Python's
    // standard library).
    function pngBase64(width, height) {
        var script = "import base64, struct, zlib, sys\n"
                + "w, h = int(sys.argv[1]), int(sys.argv[2])\n"
                + "def chunk(kind, data):\n"
                + "    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))\n"
                + "rows = b''.join(b'\\x00' + b'\\xff\\x00\\x00' * w for _ in range(h))\n"
                + "png = b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))"
                + " + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')\n"
                + "print(base64.b64encode(png).decode())\n";
        var output = TestProcess.run("python3", ["-c", script, String(width), String(height)]).trim();
        compare(TestProcess.exitCode, 0, TestProcess.errorOutput);
        return output;
    }

    function show(id, thumbnailBase64, maximumFileSize) {
        standIn.call("POST", "/_server/items", { items: [
            { id: id, title: id, sharedWith: ["viewer2"], thumbnail: "thumbnail/t.png", thumbnailBase64: thumbnailBase64 }] });
        var thumbnail = createTemporaryObject(thumbnailComponent, testCase, { maximumFileSize: maximumFileSize || 4194304 });
        thumbnail.itemId = id;
        tryVerify(function () {
            return standIn.requests("/content/items/" + id + "/info/").length === 1;
        }, 10000);
        return thumbnail;
    }

    function test_imageShownAtItsShownSize() {
        var thumbnail = show("bigpicture", pngBase64(600, 400));
        tryCompare(thumbnail, "status", Image.Ready, 10000);
        verify(cache.fileExists("thumbnails/bigpicture/thumbnail/t.png"));
        compare(thumbnail.sourceSize.width, 60);
        // Decoded near the shown 60 × 60 (Qt picks the size that fills it
        // best), not at 600 × 400.
        verify(thumbnail.implicitWidth <= 120 && thumbnail.implicitHeight <= 120,
               thumbnail.implicitWidth + " × " + thumbnail.implicitHeight);
    }

    function test_nothingKept_data() {
        return [
            { tag: "past the size cap", id: "hugepicture", data: pngBase64(600, 400), maximumFileSize: 100 },
            { tag: "not an image", id: "textpicture", data: Qt.btoa("<html>no picture here</html>") }
        ];
    }

    function test_nothingKept(data) {
        var thumbnail = show(data.id, data.data, data.maximumFileSize);
        tryVerify(function () {
            return TestLog.contains("PortalRequest failed") || TestLog.contains("Thumbnail is not an image");
        }, 10000);
        tryVerify(function () {
            return !cache.fileExists("thumbnails/" + data.id + "/thumbnail/t.png");
        }, 5000);
        verify(thumbnail.status !== Image.Ready);
    }

    StandIn {
        id: standIn

        testCase: testCase
    }

    Portal {
        id: portal
    }

    Component {
        id: thumbnailComponent

        PortalThumbnail {
            width: 60
            height: 60
            portal: testCase.signedInPortal
            thumbnailName: "thumbnail/t.png"
            cacheFolder: testCase.cache
        }
    }
}
