import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
import Terrix.Loomcraft 1.0
import Terrix.Loomcraft.Private 1.0

import "../../../builder/imports/Terrix/Loomcraft/Private/PortalForms.js" as Forms

// PortalItem on a portal signed in to the stand-in: items added (with an
// uploaded package) to the root folder and to a folder, updated, described,
// downloaded and deleted, the thumbnail of a signed-out portal, and the
// operations that must fail: unusable ids, replies without an id, error
// replies and downloads cut short.
TestCase {
    id: testCase

    name: "PortalItem"

    property var portal: null

    PortalStandIn {
        id: standIn

        testCase: testCase
    }

    Component {
        id: portalComponent

        Portal {
            clientId: "loomcraft-test"
            userAgent: "LoomcraftTest/3.0"
        }
    }

    Component {
        id: codeRequestComponent

        NetworkRequest {
            method: "POST"
            responseType: "text"
        }
    }

    Component {
        id: itemComponent

        PortalItem {
            property var events: []

            onAdded: events.push("added " + itemId)
            onUpdated: events.push("updated")
            onDeleted: events.push("deleted")
            onDownloaded: events.push("downloaded " + path)
            onThumbnailDownloaded: events.push("thumbnailDownloaded " + path)
            onFailed: events.push("failed " + JSON.stringify(error))
        }
    }

    function initTestCase() {
        portal = portalComponent.createObject(testCase);
        portal.url = standIn.httpsUrl;
        var request = codeRequestComponent.createObject(testCase);
        request.url = standIn.httpsUrl + "/sharing/rest/oauth2/authorize/";
        request.send({ "client_id": "loomcraft-test", "redirect_uri": "urn:ietf:wg:oauth:2.0:oob",
                       "username": "surveyor", "password": "s3cret pass", "signin": "" });
        tryVerify(function () { return request.readyState === NetworkRequest.ReadyStateComplete; }, 20000);
        portal.setAuthorizationCode(/SUCCESS code=([^<]*)</.exec(request.responseText)[1]);
        tryCompare(portal, "signedIn", true, 20000);
    }

    function makeItem(onPortal) {
        return createTemporaryObject(itemComponent, testCase, { portal: onPortal || portal });
    }

    function waitForEvents(item, count) {
        tryVerify(function () { return item.events.length >= count; }, 20000, "events: " + item.events);
        return item.events;
    }

    function writeFile(name, text) {
        verify(Velkit.temporaryFolder.writeTextFile(name, text));
        return Velkit.temporaryFolder.filePath(name);
    }

    function portalItems() {
        return standIn.call("GET", "/_server/portal").items;
    }

    function test_prepareItemInfo_data() {
        return [
            { tag: "array joined", info: { "tags": ["a", "b"] }, prepared: { "tags": "a, b" } },
            { tag: "empty array", info: { "tags": [] }, prepared: { "tags": "" } },
            { tag: "nested object kept", info: { "extent": { "xs": [1, 2] } }, prepared: { "extent": { "xs": [1, 2] } } },
            { tag: "functions and undefined dropped", info: { "f": function () {}, "u": undefined, "n": null },
              prepared: { "n": null } },
            { tag: "no object", info: null, prepared: {} }
        ];
    }

    function test_prepareItemInfo(data) {
        var before = JSON.stringify(data.info);
        compare(Forms.prepareItemInfo(data.info), data.prepared);
        var item = makeItem();
        compare(item.prepareItemInfo(data.info), data.prepared);
        compare(JSON.stringify(data.info), before, "the caller's object is left as it was");
    }

    function test_uploadPathOnlyForFileMembers_data() {
        return [
            { tag: "file", name: "file", value: "@/tmp/app.zip", path: "/tmp/app.zip" },
            { tag: "thumbnail", name: "thumbnail", value: "@thumb.png", path: "thumb.png" },
            { tag: "title", name: "title", value: "@/home/u/.ssh/id_rsa", path: "" },
            { tag: "file without prefix", name: "file", value: "/tmp/app.zip", path: "" },
            { tag: "file not text", name: "file", value: 7, path: "" }
        ];
    }

    function test_uploadPathOnlyForFileMembers(data) {
        compare(Forms.uploadPath(data.name, data.value), data.path);
    }

    function test_addUpdateDescribeDownloadDelete() {
        var item = makeItem();
        var packagePath = writeFile("package.zip", "the app package");
        var secretPath = writeFile("secret.txt", "secret-contents-never-sent");
        standIn.clear();
        item.addItem({ "title": "@" + secretPath, "type": "Code Sample", "tags": ["app", "qml"],
                       "file": "@" + packagePath });
        var events = waitForEvents(item, 1);
        verify(/^added [0-9a-f]{32}$/.test(events[0]), events[0]);
        var id = item.itemId;
        compare(events[0], "added " + id, "itemId was set before added()");
        var add = standIn.requests("/addItem")[0];
        compare(add.path, "/sharing/rest/content/users/surveyor/addItem");
        verify(/^multipart\/form-data/.test(standIn.header(add, "Content-Type")));
        var body = standIn.bodyText(add);
        verify(body.indexOf("the app package") > 0, "the package was uploaded");
        verify(body.indexOf("secret-contents-never-sent") < 0, "the title named no file to send");
        verify(body.indexOf("@" + secretPath) > 0, "the title went out as text");
        verify(portalItems().indexOf(id) >= 0);

        item.requestInfo(id);
        tryVerify(function () { return item.itemInfo !== null; }, 20000);
        compare(item.itemInfo.title, "@" + secretPath);
        compare(item.itemInfo.tags, ["app", "qml"]);

        item.update({ "snippet": "Updated" });
        events = waitForEvents(item, 2);
        compare(events[1], "updated");
        compare(item.itemId, id, "an update without an id keeps the item");
        compare(standIn.requests("/update")[0].path, "/sharing/rest/content/users/surveyor/items/" + id + "/update");

        consoleLog.clear();
        item.requestInfo("", true);
        tryVerify(function () {
            return consoleLog.messages.some(function (line) { return line.indexOf("userItem") >= 0; });
        }, 20000);
        compare(standIn.requests("/content/users/surveyor/" + id).length, 1);
        compare(item.events.length, 2, "the user's view changes nothing");

        var first = Velkit.temporaryFolder.filePath("first.zip");
        var second = Velkit.temporaryFolder.filePath("second.zip");
        standIn.clear();
        item.download("", first);
        item.download("", second);
        events = waitForEvents(item, 3);
        compare(events[2], "downloaded " + first);
        compare(Velkit.temporaryFolder.readTextFile("first.zip"), "the app package");
        compare(Velkit.fileInfo(second).exists, false, "the second download was refused");
        compare(standIn.requests("/data").length, 1);
        compare(standIn.requests("/data")[0].path, "/sharing/rest/content/items/" + id + "/data");

        item.deleteItem();
        events = waitForEvents(item, 4);
        compare(events[3], "deleted");
        compare(portalItems().indexOf(id), -1);
    }

    function test_addToAFolder() {
        var item = makeItem();
        item.folderId = "apps1";
        standIn.clear();
        item.addItem({ "title": "In a folder", "type": "Code Sample" });
        waitForEvents(item, 1);
        compare(standIn.requests("/addItem")[0].path, "/sharing/rest/content/users/surveyor/apps1/addItem");
        item.update({ "id": item.itemId, "snippet": "s" });
        waitForEvents(item, 2);
        compare(item.events[1], "updated");
        compare(standIn.requests("/update")[0].path,
            "/sharing/rest/content/users/surveyor/apps1/items/" + item.itemId + "/update");
        item.deleteItem(item.itemId);
        waitForEvents(item, 3);
        compare(item.events[2], "deleted");
    }

    function test_thumbnailOfASignedOutPortal() {
        standIn.addItems({ "items": [{ "id": "thumbitem", "access": "public", "thumbnail": "thumbnail/t.png" }] });
        var signedOut = createTemporaryObject(portalComponent, testCase);
        signedOut.url = standIn.httpsUrl;
        var item = makeItem(signedOut);
        var file = Velkit.temporaryFolder.filePath("t.png");
        standIn.clear();
        item.downloadThumbnail({ "id": "thumbitem", "thumbnail": "thumbnail/t.png" }, file);
        var events = waitForEvents(item, 1);
        compare(events[0], "thumbnailDownloaded " + file);
        var record = standIn.requests("/info/")[0];
        compare(record.path, "/sharing/rest/content/items/thumbitem/info/thumbnail/t.png");
        compare(record.query, "");
        compare(standIn.fieldList(record), [["token", ""]]);
        compare(Velkit.fileInfo(file).size > 0, true);
        compare(item.itemId, "thumbitem");
    }

    function test_unusableIds_data() {
        return [
            { tag: "item id with a slash", itemId: "a/b", folderId: "" },
            { tag: "item id dot", itemId: ".", folderId: "" },
            { tag: "item id dot dot", itemId: "..", folderId: "" },
            { tag: "folder id dot dot", itemId: "abc", folderId: ".." },
            { tag: "folder id with a slash", itemId: "abc", folderId: "x/y" }
        ];
    }

    function test_unusableIds(data) {
        var item = makeItem();
        item.folderId = data.folderId;
        standIn.clear();
        item.deleteItem(data.itemId);
        var events = waitForEvents(item, 1);
        verify(/^failed \{"code":0,"message":"Not a valid (item|folder) id: /.test(events[0]), events[0]);
        compare(standIn.requests("/sharing/").length, 0, "nothing was sent");
    }

    function test_idsAreEncodedSegments() {
        var item = makeItem();
        standIn.clear();
        item.requestInfo("a b?c#d");
        waitForEvents(item, 1);
        compare(standIn.requests("/content/items/")[0].target.split("?")[0], "/sharing/rest/content/items/a%20b%3Fc%23d");
    }

    function test_failures_data() {
        return [
            { tag: "add reply without an id", folder: "noid", error: "The portal's reply names no item id" },
            { tag: "portal error for the data", itemId: "dataerror", file: true, error: "\"code\":403" },
            { tag: "download cut short", itemId: "dropped", file: true, error: "\"code\":200" }
        ];
    }

    function test_failures(data) {
        standIn.addRoute({ "method": "POST", "path": "/sharing/rest/content/users/surveyor/noid/addItem",
                           "status": 200, "json": { "success": true } });
        standIn.addItems({ "items": [
            { "id": "dataerror", "access": "public", "dataText": "x",
              "failures": { "data": { "code": 403, "messageCode": "GWM_0003", "message": "No access" } } },
            { "id": "dropped", "access": "public", "dataText": "d".repeat(100000),
              "failures": { "data": { "dropAfter": 5000 } } }
        ] });
        var item = makeItem();
        var file = Velkit.temporaryFolder.filePath("failure-" + data.tag.replace(/ /g, "-"));
        if (data.folder) {
            item.folderId = data.folder;
            item.itemId = "kept";
            item.addItem({ "title": "x" });
        } else {
            item.download(data.itemId, file);
        }
        var events = waitForEvents(item, 1);
        compare(events.length, 1);
        verify(events[0].indexOf("failed ") === 0 && events[0].indexOf(data.error) > 0, events[0]);
        if (data.folder)
            compare(item.itemId, "kept", "a failed add leaves itemId");
        if (data.file)
            compare(Velkit.fileInfo(file).exists, false, "no file is left");
    }

    function test_largeDescription() {
        var size = 10 * 1024 * 1024;
        standIn.addItems({ "items": [{ "id": "largeitem", "access": "public", "sizedMembers": { "description": size } }] });
        var item = makeItem();
        item.requestInfo("largeitem");
        tryVerify(function () { return item.itemInfo !== null; }, 60000);
        compare(item.itemInfo.description.length, size);
        compare(item.events.length, 0);
    }
}
