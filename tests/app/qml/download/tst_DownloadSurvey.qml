import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../app/qml/Portal"
import "../../../../app/qml/template"
import "../Portal"

// A survey package downloaded from the portal stand-in into the surveys
// folder, its item information written beside its form information.
TestCase {
    id: testCase

    readonly property var signedInPortal: portal

    name: "DownloadSurvey"

    property var download
    property int serial: 0

    function initTestCase() {
        standIn.call("POST", "/_server/items", { users: [{ username: "collector", password: "collect-pass",
                                                           fullName: "Cole Collector", orgId: "org1",
                                                           role: "org_user", privileges: ["features:user:edit"] }] });
        portal.portalUrl = standIn.url;
        portal.setUser("collector", "collect-pass");
        tryCompare(portal, "signedIn", true, 10000);
        surveysFolder.makeFolder();
    }

    function init() {
        standIn.clear();
        panel.title = "";
        panel.message = "";
        panel.events = [];
        panel.errorTexts = [];
        panel.offersSignIn = false;
        panel.progressValues = [];
        download = createTemporaryObject(downloadComponent, testCase);
        succeededSpy.target = download;
        succeededSpy.clear();
        failedSpy.target = download;
        failedSpy.clear();
    }

    function dataFolder(name) {
        return String(Qt.resolvedUrl("data/" + name)).replace(/^file:\/\//, "");
    }

    // A new item id for each test, so the folders of the tests stay apart.
    function addItem(members) {
        serial++;
        var item = { id: "item" + serial + "x" + Velkit.createUuidString(2).replace(/-/g, ""),
                     title: "Portal title " + serial, sharedWith: ["collector"] };
        for (var key in members)
            item[key] = members[key];
        standIn.call("POST", "/_server/items", { items: [item] });
        return item;
    }

    function run(item, rowTitle) {
        var before = succeededSpy.count + failedSpy.count;
        download.download({ id: item.id, title: rowTitle || "Row title" });
        tryVerify(function () {
            return succeededSpy.count + failedSpy.count > before || panel.closed;
        }, 10000);
        wait(50);
    }

    function itemInfoFiles(folder) {
        return folder.fileNames("*", true).filter(function (name) {
            return /\.itemInfo$/.test(name);
        });
    }

    function test_downloadInOrder() {
        var item = addItem({ dataFolder: dataFolder("trees") });
        run(item);

        compare(panel.events, ["open", "title Row title", "message Downloading", "message Unpacking",
                               "success " + item.title + " downloaded"]);
        compare(succeededSpy.count, 1);
        compare(failedSpy.count, 0);

        var folder = surveysFolder.folder(item.id);
        compare(folder.readTextFile("trees.xml"), "<h:html/>\n");
        compare(folder.readTextFile("media/leaf.txt"), "leaf\n");
        var stored = folder.readJsonFile("trees.itemInfo");
        compare(stored.id, item.id);
        compare(stored.title, item.title);
        verify(folder.readTextFile("trees.itemInfo").indexOf("\n  \"") > 0, "indented");

        // The archive went to the work folder and is gone again.
        verify(!workFolder.fileExists(item.id + ".zip"));
        verify(!surveysFolder.fileExists("." + item.id + ".download"));

        var requests = standIn.requests("/content/items/" + item.id);
        compare(requests.map(function (r) { return r.path.replace(/.*\/content\/items\//, ""); }),
                [item.id + "/data", item.id]);
        requests.forEach(function (r) {
            compare(r.method, "POST");
            compare(r.query || "", "", "no token in the address");
        });
        var dataForm = standIn.form(requests[0]);
        verify(dataForm.token.length > 0);
        verify(!("f" in dataForm));
        compare(standIn.form(requests[1]).f, "pjson");
    }

    function test_olderLayoutGetsItemInfoInItsInfoFolder() {
        var item = addItem({ dataFolder: dataFolder("older") });
        run(item);
        compare(succeededSpy.count, 1);
        var folder = surveysFolder.folder(item.id);
        compare(itemInfoFiles(folder), ["vexainfo/wells.itemInfo"]);
        compare(folder.readJsonFile("vexainfo/wells.itemInfo").title, item.title);
    }

    // Without usable form information nothing is written beside the form,
    // and the download still succeeds.
    function test_withoutItemInfoFile_data() {
        return [
            { tag: "no form information", folder: "noinfo" },
            { tag: "name climbs out", folder: "badname" }
        ];
    }

    function test_withoutItemInfoFile(data) {
        var item = addItem({ dataFolder: dataFolder(data.folder) });
        run(item);
        compare(succeededSpy.count, 1);
        compare(itemInfoFiles(surveysFolder.folder(item.id)), []);
        compare(surveysFolder.fileNames("*.itemInfo"), []);
        verify(!Velkit.fileInfo(surveysFolder.filePath("x.itemInfo")).exists);
    }

    function test_replyThatIsNoZip() {
        var item = addItem({ dataText: "{\"not\": \"a zip\"}" });
        run(item);
        compare(panel.events[panel.events.length - 1], "error Error unpacking");
        compare(succeededSpy.count, 0);
        compare(failedSpy.count, 1);
        compare(failedSpy.signalArguments[0][0].message, "The survey package could not be unpacked.");
        verify(!workFolder.fileExists(item.id + ".zip"), "no archive is left behind");
        verify(!surveysFolder.fileExists(item.id));
        compare(standIn.requests("/content/items/" + item.id).length, 1, "no information request");
    }

    function test_withoutPromptThePanelCloses() {
        download.succeededPrompt = false;
        var item = addItem({ dataFolder: dataFolder("trees") });
        run(item);
        compare(panel.events[panel.events.length - 1], "close");
        compare(succeededSpy.count, 1);
    }

    function test_newDownloadReplacesTheOldCopy() {
        var item = addItem({ dataFolder: dataFolder("trees") });
        run(item);
        compare(succeededSpy.count, 1);

        standIn.call("POST", "/_server/items", { items: [{ id: item.id, title: "Renamed", sharedWith: ["collector"],
                                                           dataFolder: dataFolder("trees2") }] });
        panel.events = [];
        run(item);
        compare(succeededSpy.count, 2);
        var folder = surveysFolder.folder(item.id);
        compare(folder.fileNames("*", true).sort(), ["forminfo.json", "trees.itemInfo", "trees2.xml"]);
        compare(folder.readJsonFile("trees.itemInfo").title, "Renamed");
    }

    // An entry that is not written fails the download and leaves the old
    // copy as it was.
    function test_failedUnpackKeepsTheOldCopy() {
        var item = addItem({ dataFolder: dataFolder("trees") });
        run(item);
        compare(succeededSpy.count, 1);

        standIn.call("POST", "/_server/items", { items: [{ id: item.id, title: item.title, sharedWith: ["collector"],
                                                           dataEntries: [{ name: "trees.xml", text: "new" },
                                                                         { name: "../escape.txt", text: "x" }] }] });
        panel.events = [];
        run(item);
        compare(succeededSpy.count, 1);
        compare(panel.events[panel.events.length - 1], "error Error unpacking");
        compare(failedSpy.count, 1);
        verify(!workFolder.fileExists(item.id + ".zip"), "no archive is left behind");
        var folder = surveysFolder.folder(item.id);
        compare(folder.readTextFile("trees.xml"), "<h:html/>\n");
        compare(folder.readTextFile("media/leaf.txt"), "leaf\n");
        verify(!surveysFolder.fileExists("escape.txt"));
        verify(!surveysFolder.fileExists("." + item.id + ".download"));
        verify(!surveysFolder.fileExists("." + item.id + ".previous"));
    }

    function test_failures_data() {
        return [
            { tag: "information refused", failures: { info: { messageCode: "GWM_0003", code: 403,
                                                              message: "You do not have permissions" } },
              code: 403, messageCode: "GWM_0003", requests: 2, reason: "You do not have permissions" },
            { tag: "item gone", failures: { info: { messageCode: "CONT_0001", code: 400 } },
              code: 400, messageCode: "CONT_0001", requests: 2 },
            { tag: "data fails", failures: { data: { status: 500 } }, code: 500, requests: 1 },
            { tag: "token refused", failures: { info: { code: 498, message: "Invalid token." } },
              code: 498, requests: 2, signInAgain: true }
        ];
    }

    function test_failures(data) {
        var item = addItem({ dataFolder: dataFolder("trees"), failures: data.failures });
        run(item);
        compare(failedSpy.count, 1);
        compare(succeededSpy.count, 0);
        var error = failedSpy.signalArguments[0][0];
        compare(error.code, data.code);
        if (data.messageCode)
            compare(error.messageCode, data.messageCode);
        compare(panel.events[panel.events.length - 1], "error Download failed");
        // The reason once, in words: no reply shown as it came.
        var reason = panel.errorTexts[0];
        verify(reason > "" && reason.indexOf("{") < 0, reason);
        if (data.reason)
            compare(reason, data.reason);
        compare(panel.errorTexts[1], "");
        compare(panel.offersSignIn, !!data.signInAgain, "a new sign-in offered only for a refused token");
        compare(standIn.requests("/content/items/" + item.id).length, data.requests);
        verify(!workFolder.fileExists(item.id + ".zip"), "no partial archive is left");
    }

    // The connection is lost while the survey's data arrives: the download
    // fails with the network's error, nothing is unpacked, the installed copy
    // stays whole and no partial archive is left. The bar followed the bytes
    // received.
    function test_connectionLostWhileTheDataArrives() {
        var item = addItem({ dataFolder: dataFolder("trees") });
        run(item);
        compare(succeededSpy.count, 1);

        var size = standIn.call("POST", "/_server/items", { items: [{ id: item.id, title: item.title, sharedWith: ["collector"],
                                                                      dataFolder: dataFolder("trees2"),
                                                                      failures: { data: { dropAfter: 100 } } }] })
                .response.dataSizes[item.id];
        verify(size > 200, "archive size " + size);
        panel.events = [];
        panel.progressValues = [];
        run(item);
        compare(failedSpy.count, 1);
        compare(succeededSpy.count, 1);
        compare(panel.events.indexOf("message Unpacking"), -1, "nothing unpacked");
        compare(panel.events[panel.events.length - 1], "error Download failed");
        var error = failedSpy.signalArguments[0][0];
        verify(String(error.message).length > 0, "the network's error: " + JSON.stringify(error));
        verify(error.code !== 200);
        // The bar showed the share of the bytes that arrived, never more.
        var shown = panel.progressValues.filter(function (v) { return v > 0; });
        verify(shown.length > 0, "no progress shown");
        verify(shown.every(function (v) { return v <= 100 / size + 1e-9; }),
               JSON.stringify(panel.progressValues) + " of " + size + " bytes");

        var folder = surveysFolder.folder(item.id);
        compare(folder.readTextFile("trees.xml"), "<h:html/>\n");
        compare(folder.readTextFile("media/leaf.txt"), "leaf\n");
        verify(!folder.fileExists("trees2.xml"));
        verify(!workFolder.fileExists(item.id + ".zip"), "no partial archive is left");
    }

    function test_workFolderIsPrivate() {
        verify(workFolder.ready);
        verify(workFolder.path.indexOf(Velkit.standardPaths.writableLocation(StandardPaths.TempLocation) + "/Tallyform-") === 0,
               workFolder.path);
        compare(Velkit.fileInfo(workFolder.path).permissions & 0x7077, 0x7000);
    }

    function test_itemIdsAreChecked_data() {
        return [
            { tag: "parent", id: ".." },
            { tag: "path", id: "../x" },
            { tag: "separator", id: "a/b" },
            { tag: "empty", id: "" }
        ];
    }

    function test_itemIdsAreChecked(data) {
        download.download({ id: data.id, title: "Hostile" });
        compare(failedSpy.count, 1);
        compare(panel.events[panel.events.length - 1], "error Download failed");
        wait(50);
        compare(standIn.requests("/content/").length, 0);
    }

    StandIn {
        id: standIn

        testCase: testCase
    }

    Portal {
        id: portal
    }

    FileFolder {
        id: surveysFolder

        path: Velkit.userHomePath + "/download-test/My Surveys"
    }

    // The program's private temporary folder, as the application gives it.
    PrivateTempFolder {
        id: workFolder
    }

    // Records what the download shows, in order.
    QtObject {
        id: panel

        property var events: []
        property bool closed: false
        property string title
        property string message
        property var progressValues: []
        property QtObject progressBar: QtObject {
            property real value: 0

            onValueChanged: panel.progressValues.push(value)
        }

        function open() {
            closed = false;
            events.push("open");
        }

        function close() {
            closed = true;
            events.push("close");
        }

        function closeSuccess(text) {
            closed = true;
            events.push("success " + text);
        }

        // What the failure says beside its title: its reason and details.
        property var errorTexts: []
        // It offers a new sign-in.
        property bool offersSignIn: false

        function closeError(text, reason, details, report, signInAgain) {
            closed = true;
            events.push("error " + text);
            errorTexts = [reason, details];
            offersSignIn = typeof signInAgain === "function";
        }

        onTitleChanged: events.push("title " + title)
        onMessageChanged: events.push("message " + message)
    }

    Component {
        id: downloadComponent

        DownloadSurvey {
            portal: testCase.signedInPortal
            progressPanel: panel
        }
    }

    SignalSpy {
        id: succeededSpy

        signalName: "succeeded"
    }

    SignalSpy {
        id: failedSpy

        signalName: "failed"
    }
}
