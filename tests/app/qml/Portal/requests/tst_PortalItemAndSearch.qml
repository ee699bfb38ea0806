import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../../app/qml/Portal"
import ".."

// Portal items and searches against the stand-in, signed in as the owner of
// the content.
TestCase {
    id: testCase

    property var item
    property var searchRequest
    property var addedWithId

    function initTestCase() {
        portal.portalUrl = standIn.url;
        portal.setUser("surveyor", "s3cret pass");
        tryCompare(portal, "signedIn", true, 10000);
    }

    function init() {
        standIn.clear();
        item = createTemporaryObject(itemComponent, testCase, { portal: portal });
        failedSpy.target = item;
        failedSpy.clear();
        searchRequest = createTemporaryObject(searchComponent, testCase, { portal: portal });
    }

    function waitFor(spy) {
        spy.target = item;
        spy.clear();
        return function () {
            tryVerify(function () {
                return spy.count > 0 || failedSpy.count > 0;
            }, 10000);
            compare(failedSpy.count, 0, JSON.stringify(failedSpy.signalArguments));
        };
    }

    function workPath(name) {
        Velkit.temporaryFolder.makePath("portal-items");
        return Velkit.temporaryFolder.filePath("portal-items/" + name);
    }

    function test_urls() {
        var rest = standIn.url + "/sharing/rest";
        item.itemId = "form1";
        compare(String(item.userContentUrl), rest + "/content/users/surveyor");
        compare(String(item.contentUrl), rest + "/content/items/form1");
        compare(String(item.itemUrl), standIn.url + "/home/item.html?id=form1");
        item.folderId = "fold 1";
        compare(String(item.userContentUrl), rest + "/content/users/surveyor/fold 1");
    }

    // Names that would leave their place in the path are refused.
    function test_unsafeNames_data() {
        return [
            { tag: "item with slash", itemId: "a/b", folderId: "" },
            { tag: "item dot dot", itemId: "..", folderId: "" },
            { tag: "folder backslash", itemId: "x", folderId: "a\\b" },
            { tag: "folder dot", itemId: "x", folderId: "." }
        ];
    }

    function test_unsafeNames(data) {
        item.itemId = data.itemId;
        item.folderId = data.folderId;
        item.update({ title: "x" });
        item.deleteItem();
        compare(failedSpy.count, 2);
        verify(failedSpy.signalArguments[0][0].message.length > 0);
        compare(standIn.requests("/content/").length, 0);
    }

    function test_infoDataAndThumbnail() {
        item.itemId = "form1";
        var infoDone = waitFor(infoSpy);
        item.requestInfo();
        infoDone();
        compare(item.itemInfo.title, "Tree survey");

        var dataPath = workPath("form1.zip");
        var dataDone = waitFor(downloadedSpy);
        item.download(dataPath);
        dataDone();
        compare(downloadedSpy.signalArguments[0][0], dataPath);
        compare(Velkit.fileInfo(dataPath).size, 22);
        verify(!("f" in standIn.form(standIn.lastRequest("/data"))));

        var thumbnailPath = workPath("thumbnails/new/form1.png");
        var thumbnailDone = waitFor(thumbnailSpy);
        verify(item.downloadThumbnail(thumbnailPath));
        thumbnailDone();
        verify(Velkit.fileInfo(thumbnailPath).size > 0);
        compare(standIn.lastRequest("/info/").path, "/sharing/rest/content/items/form1/info/thumbnail/tree.png");
        compare(item.progress, 1);
    }

    function test_withoutThumbnail_data() {
        return [
            { tag: "empty", thumbnail: "" },
            { tag: "missing", thumbnail: undefined },
            { tag: "parent segment", thumbnail: "../../community/users/surveyor" },
            { tag: "query", thumbnail: "a.png?f=json" }
        ];
    }

    function test_withoutThumbnail(data) {
        item.itemId = "form2";
        item.itemInfo = data.thumbnail === undefined ? {} : { thumbnail: data.thumbnail };
        item.progress = 0.25;
        verify(!item.downloadThumbnail(workPath("none.png")));
        compare(item.progress, 0.25);
        wait(100);
        compare(standIn.requests().length, 0);
        compare(failedSpy.count, 0);
    }

    function test_privateDataWithoutTokenFails() {
        item.itemId = "form2";
        var other = createTemporaryObject(portalComponent, testCase);
        other.portalUrl = standIn.url;
        item.portal = other;
        var path = workPath("form2.bin");
        item.download(path);
        tryCompare(failedSpy, "count", 1, 10000);
        compare(failedSpy.signalArguments[0][0].code, 400);
        verify(!Velkit.fileInfo(path).exists);
    }

    function test_addUpdatePublishDelete() {
        item.folderId = "fold 1";
        var addedDone = waitFor(addedSpy);
        item.addItem({ title: "Added survey", type: "Form", tags: "a,b" });
        addedDone();
        // The identifier was there when added() came.
        verify(addedWithId.length > 0);
        compare(item.itemId, addedWithId);
        compare(standIn.lastRequest("/addItem").path, "/sharing/rest/content/users/surveyor/fold%201/addItem");

        var updatedDone = waitFor(updatedSpy);
        item.update({ snippet: "changed" });
        updatedDone();
        compare(standIn.lastRequest("/update").path,
                "/sharing/rest/content/users/surveyor/fold%201/items/" + item.itemId + "/update");

        var publishedDone = waitFor(publishedSpy);
        item.folderId = "";
        item.publishItem({ itemId: addedWithId, filetype: "form" });
        publishedDone();
        compare(publishedSpy.signalArguments[0][0].type, "Feature Service");

        item.folderId = "fold 1";
        var deletedDone = waitFor(deletedSpy);
        item.deleteItem();
        deletedDone();
        verify(standIn.configure({}).items.indexOf(addedWithId) < 0);
    }

    function test_deleteById() {
        addedSpy.target = item;
        addedSpy.clear();
        item.addItem({ title: "To delete" });
        tryCompare(addedSpy, "count", 1, 10000);
        var id = item.itemId;
        item.itemId = "";
        var deletedDone = waitFor(deletedSpy);
        item.deleteItem(id);
        deletedDone();
        compare(item.itemId, id);
    }

    function test_publishWithoutServices() {
        publishedSpy.target = item;
        publishedSpy.clear();
        item.publishItem({ itemId: "unknown" });
        tryCompare(publishedSpy, "count", 1, 10000);
        compare(publishedSpy.signalArguments[0][0], undefined);
    }

    function test_relatedItems() {
        var received = [];
        item.relatedItemsReceived.connect(function (related) {
            received.push(related);
        });
        item.itemId = "form1";
        item.requestRelatedItems("Survey2Service");
        tryCompare(received, "length", 1, 10000);
        compare(received[0].length, 1);
        compare(received[0][0].id, "form2");
        compare(standIn.sorted(standIn.form(standIn.lastRequest("/relatedItems"))), standIn.sorted({
            relationshipType: "Survey2Service", direction: "forward", token: portal.token, f: "pjson"
        }));
    }

    function test_searchPages() {
        searchRequest.q = "tags:bulk";
        searchRequest.num = 25;
        var counts = [];
        var progress = [];
        searchRequest.success.connect(function () {
            counts.push(searchRequest.count);
            progress.push(searchRequest.searchProgress);
            if (searchRequest.response.nextStart > 0)
                searchRequest.search(searchRequest.response.nextStart);
        });
        searchRequest.search();
        tryVerify(function () {
            return counts.length === 3;
        }, 10000);
        compare(counts, [25, 50, 60]);
        compare(progress[0], 25 / 60);
        compare(progress[2], 1);
        compare(searchRequest.total, 60);
        var starts = standIn.requests("/search").map(function (record) {
            return standIn.form(record).start;
        });
        compare(starts, ["1", "26", "51"]);
    }

    function test_searchFields() {
        searchRequest.bbox = { topLeft: { latitude: 60, longitude: 10 },
                               bottomRight: { latitude: 59.5, longitude: 11.25 } };
        searchRequest.sortField = "title";
        searchRequest.sortOrder = "asc";
        searchRequest.search(0);
        tryCompare(searchRequest, "readyState", NetworkRequest.ReadyStateComplete);
        compare(standIn.sorted(standIn.form(standIn.lastRequest("/search"))), standIn.sorted({
            num: "10", q: "", start: "1", bbox: "10,59.5,11.25,60", sortField: "title", sortOrder: "asc",
            token: portal.token, f: "pjson"
        }));
    }

    function test_searchIgnoresNegativeStart() {
        searchRequest.count = 5;
        searchRequest.total = 9;
        searchRequest.search(-1);
        compare(searchRequest.count, 5);
        compare(searchRequest.total, 9);
        wait(100);
        compare(standIn.requests("/search").length, 0);
    }

    function test_searchWithoutResults() {
        searchRequest.q = "tags:nothing";
        searchRequest.search();
        tryCompare(searchRequest, "readyState", NetworkRequest.ReadyStateComplete);
        tryCompare(searchRequest, "total", 0);
        compare(searchRequest.count, 0);
    }

    function test_searchWithoutPortal() {
        var unset = createTemporaryObject(searchComponent, testCase);
        compare(String(unset.url), "");
    }

    name: "PortalItemAndSearch"

    StandIn {
        id: standIn

        testCase: testCase
    }

    Portal {
        id: portal
    }

    Component {
        id: portalComponent

        Portal {}
    }

    Component {
        id: itemComponent

        PortalItem {
            onAdded: testCase.addedWithId = itemId
        }
    }

    Component {
        id: searchComponent

        PortalSearch {}
    }

    SignalSpy {
        id: failedSpy

        signalName: "failed"
    }

    SignalSpy {
        id: infoSpy

        signalName: "itemInfoDownloaded"
    }

    SignalSpy {
        id: downloadedSpy

        signalName: "downloaded"
    }

    SignalSpy {
        id: thumbnailSpy

        signalName: "thumbnailDownloaded"
    }

    SignalSpy {
        id: addedSpy

        signalName: "added"
    }

    SignalSpy {
        id: updatedSpy

        signalName: "updated"
    }

    SignalSpy {
        id: deletedSpy

        signalName: "deleted"
    }

    SignalSpy {
        id: publishedSpy

        signalName: "published"
    }
}
