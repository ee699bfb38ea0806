import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../app/qml/Portal"
import "../../../../app/qml/template"
import "../Portal"

// One offline map package: its local state read from the package folder, the
// portal's item compared with it, the download with its side files, and the
// deletion, against the portal stand-in.
TestCase {
    id: testCase

    readonly property var signedInPortal: portal
    property int serial: 0
    property FileFolder folder

    name: "MapPackage"

    function initTestCase() {
        portal.portalUrl = standIn.url;
        portal.setUser("surveyor", "s3cret pass");
        tryCompare(portal, "signedIn", true, 10000);
    }

    function init() {
        serial++;
        folder = Velkit.fileFolder(Velkit.temporaryFolder.filePath("maps-" + serial + "-" + Velkit.createUuidString(2)));
        verify(folder.makeFolder());
        standIn.clear();
        downloadedSpy.clear();
        failedSpy.clear();
    }

    function cleanup() {
        folder.removeFolder();
    }

    function newId() {
        return "tpk" + serial + "x" + Velkit.createUuidString(2).replace(/-/g, "");
    }

    // A tile package item; members override the defaults.
    function addItem(members) {
        var item = { id: newId(), title: "Streets " + serial, type: "Tile Package", access: "shared",
                     sharedWith: ["surveyor"], modified: 1600000000000, size: 3 * 1048576,
                     spatialReference: "WGS_1984_Web_Mercator_Auxiliary_Sphere", thumbnail: "thumbnail/streets.png",
                     dataEntries: [{ name: "conf.xml", text: "<tiles/>" }, { name: "L00/R0000C0000.bundle", text: "tile" }] };
        for (var key in members)
            item[key] = members[key];
        standIn.call("POST", "/_server/items", { items: [item] });
        return item;
    }

    function entry(itemId, members) {
        var info = { itemId: itemId, localUrl: folder.fileUrl(itemId).toString(), name: "", description: "",
                     thumbnailUrl: "images/map-thumbnail.png", storeInLibrary: false, portalUrl: "", mapSource: {} };
        for (var key in members)
            info[key] = members[key];
        return info;
    }

    function makePackage(info) {
        var mapPackage = createTemporaryObject(packageComponent, testCase, { portal: portal });
        mapPackage.info = info;
        downloadedSpy.target = mapPackage;
        failedSpy.target = mapPackage;
        return mapPackage;
    }

    function answer(mapPackage) {
        mapPackage.requestItemInfo();
        tryVerify(function () { return mapPackage.onlineItemInfo !== null || failedSpy.count > 0; }, 10000);
    }

    function download(mapPackage) {
        var done = downloadedSpy.count + failedSpy.count;
        mapPackage.requestDownload();
        tryVerify(function () { return downloadedSpy.count + failedSpy.count > done; }, 10000);
    }

    function test_mb_data() {
        return [
            { tag: "none", size: 0, mb: "0.0" },
            { tag: "missing", size: undefined, mb: "0.0" },
            { tag: "below a twentieth", size: 52000, mb: "0.0" },
            { tag: "one", size: 1048576, mb: "1.0" },
            { tag: "rounded", size: 12.34 * 1048576, mb: "12.3" }
        ];
    }

    function test_mb(data) {
        compare(makePackage(null).mb(data.size), data.mb);
    }

    // What the folder holds: the ".iteminfo" texts, unless the entry has its
    // own; the thumbnail; the size, where "0.0" is not on the device.
    function test_localState() {
        folder.writeJsonFile("a1.iteminfo", { title: "Stored title", description: "Stored text", modified: 5 });
        folder.writeTextFile("a1.thumbnail", "png");
        folder.writeTextFile("a1.tpk", new Array(200001).join("x"));
        var info = entry("a1");
        var mapPackage = makePackage(info);
        compare(mapPackage.packageName, "a1");
        compare(mapPackage.name, "Stored title");
        compare(mapPackage.description, "Stored text");
        compare(mapPackage.localSize, "0.2");
        verify(mapPackage.isLocal);
        compare(info.thumbnailUrl, folder.fileUrl("a1.thumbnail").toString());

        var named = makePackage(entry("a1", { name: "Entry name", description: "Entry text" }));
        compare(named.name, "Entry name");
        compare(named.description, "Entry text");

        folder.writeTextFile("small.tpk", "tiny");
        var small = makePackage(entry("small"));
        compare(small.localSize, "0.0");
        verify(!small.isLocal);

        // A library file with further dots is looked for under its first part.
        folder.writeTextFile("a.b.tpk", new Array(200001).join("x"));
        var dotted = makePackage(entry("a.b", { localUrl: folder.fileUrl("a.b.tpk").toString() }));
        compare(dotted.packageName, "a");
        verify(!dotted.isLocal);
    }

    function test_itemInfo_data() {
        return [
            { tag: "tile package", members: {}, available: true, error: "" },
            { tag: "other type", members: { type: "Vector Tile Package" }, available: false,
              error: "Unsupported type: Vector Tile Package" },
            { tag: "other projection", members: { spatialReference: "WGS_1984" }, available: true,
              error: "Unsupported spatial reference: WGS_1984" }
        ];
    }

    // The portal's answer: texts, size, date, whether it can be had, and a
    // thumbnail address without the token.
    function test_itemInfo(data) {
        var item = addItem(data.members);
        var info = entry(item.id, { name: "Entry name" });
        var mapPackage = makePackage(info);
        answer(mapPackage);
        compare(failedSpy.count, 0);
        compare(mapPackage.name, item.title);
        compare(mapPackage.description, "");
        compare(mapPackage.updateSize, "3.0");
        compare(mapPackage.updateDate.getTime(), 1600000000000);
        compare(mapPackage.onlineAvailable, data.available);
        compare(mapPackage.canDownload, data.available);
        compare(mapPackage.errorText, data.error);
        verify(!mapPackage.updateAvailable);
        compare(info.thumbnailUrl, portal.restUrl + "/content/items/" + item.id + "/info/thumbnail/streets.png");
        verify(info.thumbnailUrl.indexOf(portal.token) < 0);

        // A later answer clears the reason.
        standIn.call("POST", "/_server/items", { items: [{ id: item.id, title: "Fixed", type: "Tile Package",
                                                           sharedWith: ["surveyor"], modified: 1600000000000,
                                                           spatialReference: "WGS_1984_Web_Mercator_Auxiliary_Sphere" }] });
        mapPackage.onlineItemInfo = null;
        answer(mapPackage);
        compare(mapPackage.errorText, "");
        compare(mapPackage.name, "Fixed");
    }

    function test_itemIdIsChecked() {
        var mapPackage = makePackage(entry("not-an-id", { itemId: "../x" }));
        mapPackage.requestItemInfo();
        mapPackage.requestDownload();
        compare(failedSpy.count, 1);
        wait(50);
        compare(standIn.requests("/content/items/").length, 0);
    }

    // The thumbnail first, then the package, checked, then its side files.
    function test_download() {
        var item = addItem({ description: "Streets of the town" });
        folder.writeJsonFile(item.id + ".maptype", { name: "old" });
        var info = entry(item.id, { name: "Town streets" });
        var mapPackage = makePackage(info);
        verify(!mapPackage.isLocal);
        answer(mapPackage);
        verify(mapPackage.canDownload);
        standIn.clear();
        download(mapPackage);
        compare(failedSpy.count, 0);
        compare(downloadedSpy.count, 1);

        compare(standIn.requests("/content/items/").map(function (r) { return r.path.replace(/.*\/content\/items\/[^/]*/, ""); }),
                ["/info/thumbnail/streets.png", "/data"]);
        var names = folder.fileNames("*").sort();
        compare(names, [item.id + ".iteminfo", item.id + ".maptype", item.id + ".thumbnail", item.id + ".tpk"]);
        compare(folder.readJsonFile(item.id + ".iteminfo").title, item.title);
        compare(folder.readJsonFile(item.id + ".iteminfo").modified, 1600000000000);
        compare(folder.readJsonFile(item.id + ".maptype"), { name: "Town streets" });
        compare(info.thumbnailUrl, folder.fileUrl(item.id + ".thumbnail").toString());
        verify(mapPackage.isLocal);
        verify(!mapPackage.updateAvailable);
        compare(mapPackage.localSize, "0.0");

        // A new package from the folder: on the device after its download.
        var again = makePackage(entry(item.id));
        compare(again.name, item.title);
        compare(again.localItemInfo.modified, 1600000000000);
    }

    // An entry without map type texts leaves no ".maptype", and an item
    // without a thumbnail is asked for its data at once.
    function test_downloadWithoutThumbnailOrMapType() {
        var item = addItem({ thumbnail: "" });
        folder.writeJsonFile(item.id + ".maptype", { name: "old" });
        var info = entry(item.id);
        var mapPackage = makePackage(info);
        answer(mapPackage);
        standIn.clear();
        // The title from the portal is no map type text of the entry.
        download(mapPackage);
        compare(downloadedSpy.count, 1);
        compare(standIn.requests("/content/items/").length, 1);
        verify(!folder.fileExists(item.id + ".thumbnail"));
        verify(!folder.fileExists(item.id + ".maptype"));
        compare(info.thumbnailUrl, "images/map-thumbnail.png");
    }

    // A second answer is compared with what is stored, not with the first.
    function test_updateAvailable() {
        var item = addItem({});
        folder.writeJsonFile(item.id + ".iteminfo", { title: "Stored", modified: 1500000000000 });
        var mapPackage = makePackage(entry(item.id));
        answer(mapPackage);
        verify(mapPackage.updateAvailable);
        mapPackage.onlineItemInfo = null;
        answer(mapPackage);
        verify(mapPackage.updateAvailable, "still newer than the stored package");

        folder.writeJsonFile(item.id + ".iteminfo", { title: "Stored", modified: 1600000000000 });
        var current = makePackage(entry(item.id));
        answer(current);
        verify(!current.updateAvailable);
    }

    function test_brokenDownloadKeepsThePackage_data() {
        return [
            { tag: "refused", members: { failures: { data: { messageCode: "GWM_0003", code: 403,
                                                             message: "You do not have permissions" } } },
              code: 403 },
            { tag: "no archive", members: { dataEntries: undefined, dataText: "<html>Busy</html>" } },
            { tag: "server error", members: { failures: { data: { status: 500 } } }, code: 500 }
        ];
    }

    function test_brokenDownloadKeepsThePackage(data) {
        var item = addItem(data.members);
        folder.writeTextFile(item.id + ".tpk", "old package");
        var mapPackage = makePackage(entry(item.id));
        answer(mapPackage);
        download(mapPackage);
        compare(downloadedSpy.count, 0);
        compare(failedSpy.count, 1);
        if (data.code)
            compare(failedSpy.signalArguments[0][0].code, data.code);
        compare(folder.readTextFile(item.id + ".tpk"), "old package");
        verify(!folder.fileExists(item.id + ".iteminfo"));
        verify(!folder.fileExists(item.id + ".tpk.part"));
    }

    // Files go in order; one that cannot go stops the rest and keeps the state.
    function test_deleteLocal() {
        ["tpk", "iteminfo", "thumbnail", "maptype"].forEach(function (suffix) {
            folder.writeTextFile("b1." + suffix, new Array(200001).join("x"));
        });
        verify(folder.folder("b2.iteminfo").makeFolder());
        folder.folder("b2.iteminfo").writeTextFile("keep", "x");
        folder.writeTextFile("b2.tpk", new Array(200001).join("x"));
        folder.writeTextFile("b2.thumbnail", "x");

        var whole = makePackage(entry("b1"));
        verify(whole.isLocal);
        whole.deleteLocal();
        verify(!whole.isLocal);
        compare(whole.localSize, 0);
        compare(folder.fileNames("b1.*"), []);

        var stuck = makePackage(entry("b2"));
        verify(stuck.isLocal);
        ignoreWarning(new RegExp("Error deleting: .*b2\\.iteminfo"));
        stuck.deleteLocal();
        verify(stuck.isLocal);
        compare(stuck.localSize, "0.2");
        verify(!folder.fileExists("b2.tpk"));
        verify(folder.fileExists("b2.thumbnail"));

        // Side files that are not there count as removed.
        folder.writeTextFile("b3.tpk", new Array(200001).join("x"));
        var bare = makePackage(entry("b3"));
        bare.deleteLocal();
        verify(!bare.isLocal);
    }

    StandIn {
        id: standIn

        testCase: testCase
    }

    Portal {
        id: portal
    }

    Component {
        id: packageComponent

        MapPackage {}
    }

    SignalSpy {
        id: downloadedSpy

        signalName: "downloaded"
    }

    SignalSpy {
        id: failedSpy

        signalName: "failed"
    }
}
