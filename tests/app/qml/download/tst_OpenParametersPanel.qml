import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../app/qml/Portal"
import "../../../../app/qml/template"
import "../Portal"

// The panel that fetches the survey a link names, against the portal
// stand-in: its look-up, what it says when the item cannot be had, and the
// download.
Item {
    id: root

    width: 600
    height: 400

    // What the panel reads of the shell.
    Item {
        id: app

        property var openParameters: null
        property alias portal: portal
        property string fontFamily: "DejaVu Sans"
        property color textColor: "#4c4c4c"
        property color titleBarBackgroundColor: "white"
    }

    Portal {
        id: portal

        property var signInReasons: []

        function signInAction(reason, callback) {
            signInReasons.push(reason);
        }
    }

    FileFolder {
        id: surveysFolder

        path: Velkit.userHomePath + "/open-parameters/My Surveys"
    }

    FileFolder {
        id: workFolder

        path: Velkit.standardPaths.writableLocation(StandardPaths.TempLocation)
    }

    StandIn {
        id: standIn

        testCase: testCase
    }

    // Shows while a download runs, as the shell's progress panel does.
    Item {
        id: progressRecorder

        property string title
        property string message
        property var errors: []
        property QtObject progressBar: QtObject {
            property real value: 0
        }

        function open() {
            visible = true;
        }

        function close() {
            visible = false;
        }

        function closeSuccess(text) {
            visible = false;
        }

        function closeError(text) {
            errors.push(text);
            visible = false;
        }

        visible: false
    }

    Component {
        id: panelComponent

        OpenParametersPanel {
            width: 500
            progressPanel: progressRecorder
        }
    }

    SignalSpy {
        id: downloadedSpy

        signalName: "downloaded"
    }

    TestCase {
        id: testCase

        name: "OpenParametersPanel"
        when: windowShown

        property int serial: 0
        property var panel

        function initTestCase() {
            standIn.call("POST", "/_server/items", { users: [{ username: "collector", password: "collect-pass",
                                                               fullName: "Cole <i>Collector</i>", orgId: "org1",
                                                               role: "org_user", privileges: ["features:user:edit"] }] });
            portal.portalUrl = standIn.url;
            surveysFolder.makeFolder();
        }

        function init() {
            app.openParameters = null;
            portal.signInReasons = [];
            progressRecorder.errors = [];
            standIn.clear();
        }

        function cleanup() {
            if (portal.signedIn)
                portal.signOut();
        }

        function signIn() {
            portal.setUser("collector", "collect-pass");
            tryCompare(portal, "signedIn", true, 10000);
        }

        function dataFolder(name) {
            return String(Qt.resolvedUrl("data/" + name)).replace(/^file:\/\//, "");
        }

        function addItem(members) {
            serial++;
            var item = { id: "link" + serial + "x" + Velkit.createUuidString(2).replace(/-/g, ""),
                         title: "Linked survey " + serial, sharedWith: ["collector"], access: "public",
                         thumbnail: "thumbnail/t.png", dataFolder: dataFolder("trees") };
            for (var key in members)
                item[key] = members[key];
            standIn.call("POST", "/_server/items", { items: [item] });
            return item;
        }

        // A panel enabled on the link's parameters, once its look-up is over.
        function open(parameters, online) {
            app.openParameters = parameters;
            panel = createTemporaryObject(panelComponent, root, { isOnline: online !== false });
            downloadedSpy.target = panel;
            downloadedSpy.clear();
            panel.enabled = true;
            tryCompare(panel, "busy", false, 10000);
            return panel;
        }

        function shown(name) {
            var item = findChild(panel, name);
            return item.visible;
        }

        function text(name) {
            return findChild(panel, name).text;
        }

        // The look-ups of the item's information (not its data or thumbnail).
        function itemRequests(item) {
            var path = "/content/items/" + item.id;
            return standIn.requests(path).filter(function (record) {
                return record.path.slice(-path.length) === path;
            });
        }

        function test_notFound_data() {
            return [
                { tag: "not shared (CONT_0001)", failure: null, notFound: true, denied: false },
                { tag: "400, other message", failure: { code: 400, messageCode: "OTHER_1" }, notFound: false, denied: false },
                { tag: "HTTP 500", failure: { status: 500 }, notFound: false, denied: false },
                { tag: "403, other message", failure: { code: 403, messageCode: "OTHER_2" }, notFound: false, denied: false },
                { tag: "GWM_0003", failure: { code: 403, messageCode: "GWM_0003" }, notFound: false, denied: true }
            ];
        }

        // Signed out: what the panel says for each failure.
        function test_notFound(data) {
            var item = data.failure ? addItem({ failures: { info: data.failure } })
                                    : addItem({ access: "shared", sharedWith: [] });
            open({ itemId: item.id });
            compare(panel.notFound, data.notFound);
            compare(panel.accessDenied, data.denied);
            verify(panel.visible);
            verify(shown("notFoundBlock"));
            verify(!shown("foundBlock"));
            verify(!shown("accessRow"));
            compare(shown("signInButton"), data.denied);
            if (data.denied)
                compare(text("signInButton"), "Sign in to download");
            if (data.notFound) {
                compare(text("notFoundText"), "Survey id <b>" + item.id + "</b> does not exist or is inaccessible.");
            } else {
                compare(text("notFoundText"), "Survey id <a href=\"" + portal.owningSystemUrl + "/home/item.html?id="
                        + item.id + "\"><b>" + item.id + "</b></a> has not been downloaded");
            }
            compare(itemRequests(item).length, 1);
        }

        // Signed in without access: who is signed in, and a sign-in as
        // another user, which signs out first.
        function test_deniedWhileSignedIn() {
            signIn();
            var item = addItem({ failures: { info: { code: 403, messageCode: "GWM_0003" } } });
            open({ itemId: item.id });
            verify(panel.accessDenied);
            verify(shown("accessRow"));
            compare(text("accessText"), "<b>Cole &lt;i&gt;Collector&lt;/i&gt;</b> (collector) does not have permission to download this survey.");
            compare(text("signInButton"), "Sign in as different user");
            var before = itemRequests(item).length;
            mouseClick(findChild(panel, "signInButton"));
            compare(portal.signedIn, false);
            compare(portal.signInReasons, ["Please sign in to download survey"]);
            // The sign-out repeats the look-up, now anonymous.
            tryVerify(function () { return itemRequests(item).length === before + 1; }, 5000);
            tryCompare(panel, "busy", false);
            compare(standIn.form(standIn.lastRequest("/content/items/" + item.id)).token || "", "");
        }

        // Signing in while a denial shows forgets it and looks again, now
        // with the user's rights.
        function test_signInRepeatsLookUp() {
            var item = addItem({ access: "shared" });
            open({ itemId: item.id, download: "no" });
            verify(panel.notFound);
            signIn();
            tryVerify(function () { return panel.hasItemInfo; }, 5000);
            compare(panel.itemInfo.id, item.id);
            verify(shown("foundBlock"));
            var requests = itemRequests(item);
            compare(requests.length, 2);
            verify(standIn.form(requests[1]).token.length > 0);
        }

        // "download" of no or 0 waits for the button; yes in any case does not.
        function test_downloadParameter_data() {
            return [
                { tag: "no", value: "no", waits: true },
                { tag: "0", value: "0", waits: true },
                { tag: "false", value: "false", waits: true },
                { tag: "YES", value: "YES", waits: false },
                { tag: "absent", value: undefined, waits: false }
            ];
        }

        function test_downloadParameter(data) {
            var item = addItem({});
            var parameters = { ItemID: item.id };
            if (data.value !== undefined)
                parameters.Download = data.value;
            open(parameters);
            if (data.waits) {
                verify(shown("foundBlock"));
                wait(100);
                compare(downloadedSpy.count, 0);
                compare(standIn.requests("/content/items/" + item.id + "/data").length, 0);
                mouseClick(findChild(panel, "downloadButton"));
            }
            tryCompare(downloadedSpy, "count", 1, 10000);
            compare(surveysFolder.folder(item.id).readJsonFile("trees.itemInfo").id, item.id);
            verify(!progressRecorder.visible);
            compare(progressRecorder.errors, []);
        }

        // The found block: the title (the id without one), escaped, and the
        // thumbnail fetched with the token in the body, never in an address.
        function test_foundBlock() {
            signIn();
            var item = addItem({ title: "<b>Bold</b> & co" });
            open({ itemId: item.id, download: "n" });
            compare(text("foundText"), "The survey <b>&lt;b&gt;Bold&lt;/b&gt; &amp; co</b> has not been downloaded.");
            compare(String(panel.thumbnailUrl), portal.restUrl + "/content/items/" + item.id + "/info/thumbnail/t.png");
            tryVerify(function () { return standIn.requests("/info/thumbnail/t.png").length === 1; }, 5000);
            var request = standIn.lastRequest("/info/thumbnail/t.png");
            compare(request.query || "", "");
            verify(standIn.form(request).token.length > 0);

            var untitled = addItem({ title: "" });
            app.openParameters = { itemId: untitled.id, download: "n" };
            tryVerify(function () { return panel.hasItemInfo && !panel.busy; }, 5000);
            compare(text("foundText"), "The survey <b>" + untitled.id + "</b> has not been downloaded.");
        }

        // Offline: the line shows over every state, links lose their colour
        // and open nothing; going online looks again.
        function test_offline() {
            var item = addItem({});
            open({ itemId: item.id, download: "no" }, false);
            verify(shown("offlineText"));
            verify(!shown("foundBlock"));
            panel.isOnline = true;
            verify(shown("foundBlock"));
            verify(!shown("offlineText"));

            app.openParameters = { itemId: "abc123nothere" };
            verify(!panel.hasItemInfo);
            panel.isOnline = false;
            tryCompare(panel, "busy", false, 5000);
            verify(shown("notFoundBlock"));
            verify(shown("offlineText"));
            compare(findChild(panel, "notFoundText").linkColor, panel.textColor);
        }

        // A press-and-hold on the download button, or two on the panel,
        // dismiss the link without downloading.
        function test_dismiss() {
            var item = addItem({});
            open({ itemId: item.id, download: "no" });
            mousePress(findChild(panel, "downloadButton"));
            tryVerify(function () { return app.openParameters === null; }, 3000);
            mouseRelease(findChild(panel, "downloadButton"));
            verify(!panel.visible);
            compare(downloadedSpy.count, 0);

            app.openParameters = { itemId: item.id, download: "no" };
            tryVerify(function () { return panel.hasItemInfo; }, 5000);
            var diagnostics = findChild(panel, "diagnosticsText");
            mousePress(panel, 2, 2);
            tryVerify(function () { return diagnostics.visible; }, 3000);
            mouseRelease(panel, 2, 2);
            verify(diagnostics.text.indexOf(item.id) > 0);
            mousePress(panel, 2, 2);
            tryVerify(function () { return app.openParameters === null; }, 3000);
            mouseRelease(panel, 2, 2);
            verify(!diagnostics.visible);
            verify(!panel.visible);
            compare(standIn.requests("/data").length, 0);
        }

        // An item id that is no item id names no request.
        function test_malformedItemId_data() {
            return [
                { tag: "path", itemId: "../../community/users" },
                { tag: "query", itemId: "abc?f=json" },
                { tag: "markup", itemId: "<b>x</b>" }
            ];
        }

        function test_malformedItemId(data) {
            open({ itemId: data.itemId });
            verify(panel.notFound);
            verify(panel.visible);
            verify(text("notFoundText").indexOf("<a ") < 0);
            // A thumbnail or look-up of the previous test's item may still
            // arrive after the stand-in's log was cleared.
            var strays = /\/content\/items\/link\d+x/;
            compare(standIn.requests("/content/").filter(function (record) {
                return !strays.test(record.path);
            }).length, 0);
            compare(standIn.requests("/community/").length, 0);
        }

        // A failed download leaves the panel on its found state.
        function test_failedDownload() {
            var item = addItem({ failures: { data: { status: 500 } } });
            open({ itemId: item.id });
            tryCompare(progressRecorder, "visible", false, 10000);
            compare(progressRecorder.errors, ["Download failed"]);
            compare(downloadedSpy.count, 0);
            verify(panel.visible);
            verify(shown("foundBlock"));
        }
    }
}
