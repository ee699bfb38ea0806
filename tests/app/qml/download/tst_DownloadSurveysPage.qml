import QtQuick 2.9
import QtQuick.Controls 1.4
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../app/qml/Portal"
import "../../../../app/qml/template"
import "../../../../app/qml/XForms/storage"
import "../Portal"

// The download page against the portal stand-in: the survey query, paging
// through all results, local surveys, the empty state, opening and
// downloading from a row.
TestCase {
    id: testCase

    readonly property var signedInPortal: portal

    name: "DownloadSurveysPage"
    when: windowShown
    visible: true
    width: 480
    height: 640

    readonly property string query: 'NOT access:public AND ((type:Form AND NOT tags:"draft" AND NOT typekeywords:draft) OR (type:"Code Sample" AND typekeywords:XForms AND tags:"xform"))'
    property var page

    function initTestCase() {
        standIn.call("POST", "/_server/items", { users: [{ username: "collector", password: "collect-pass",
                                                           fullName: "Cole Collector", orgId: "org1",
                                                           role: "org_user", privileges: ["features:user:edit"] }] });
        portal.portalUrl = standIn.url;
        portal.setUser("collector", "collect-pass");
        tryCompare(portal, "signedIn", true, 10000);
    }

    function init() {
        standIn.call("POST", "/_server/items", { reset: true });
        standIn.clear();
        surveysFolder.removeFolder();
        surveysFolder.makeFolder();
        surveysFolder.update();
    }

    function cleanup() {
        stack.clear();
        page = null;
    }

    function showPage() {
        stack.push({ item: galleryStandIn, immediate: true });
        page = stack.push({ item: pageComponent, immediate: true });
        waitForSearch();
        return page;
    }

    function waitForSearch() {
        var overlay = findChild(page, "searchingOverlay");
        tryVerify(function () {
            return standIn.requests("/search").length > 0 && !overlay.visible
                    && !findChild(page, "searchProgress").visible;
        }, 10000);
        // The list makes its rows on its next layout.
        var list = listView();
        tryVerify(function () { return list.count === 0 || list.itemAtIndex(0) !== null; }, 5000, "no rows made");
    }

    function listView() {
        return findChild(page, "listView");
    }

    function fieldsInOrder(record) {
        return Qt.atob(record.body).split("&").map(function (pair) {
            return decodeURIComponent(pair.split("=")[0]);
        });
    }

    function test_sixtyItemsInThreePages() {
        standIn.call("POST", "/_server/items", { generated: [{ count: 60, idFormat: "p%02d", titleFormat: "Survey %02d",
                                                               sharedWith: ["collector"] }],
                                                 items: [{ id: "draft1", title: "A draft", tags: ["draft"],
                                                           sharedWith: ["collector"] },
                                                         { id: "open1", title: "Public one", access: "public" }] });
        showPage();
        var searches = standIn.requests("/sharing/rest/search");
        compare(searches.length, 3);
        compare(searches.map(function (r) { return standIn.form(r).start; }), ["1", "26", "51"]);
        // The framework's form encoder writes the fields in name order.
        compare(fieldsInOrder(searches[0]).sort(), ["f", "num", "q", "sortField", "sortOrder", "start", "token"]);
        var form = standIn.form(searches[0]);
        compare(form.q, query);
        compare(form.num, "25");
        compare(form.sortField, "title");
        compare(form.sortOrder, "asc");
        compare(form.f, "pjson");
        compare(searches[0].query || "", "");

        var view = listView();
        compare(view.count, 60);
        compare(view.model.get(0).title, "Survey 01");
        compare(view.model.get(59).title, "Survey 60");
        verify(!view.model.get(0).isLocal);
        verify(findChild(page, "emptyState").visible === false);
    }

    function test_localSurveysAndTheirForms() {
        standIn.call("POST", "/_server/items", { items: [
            { id: "local1", title: "A local", sharedWith: ["collector"] },
            { id: "local2", title: "B without form", sharedWith: ["collector"] },
            { id: "remote1", title: "C remote", sharedWith: ["collector"] },
            { id: "..", title: "D climbing", sharedWith: ["collector"] }] });
        var folder = surveysFolder.folder("local1");
        folder.makePath("b");
        folder.writeTextFile("a.xml", "<x/>");
        folder.writeTextFile("b/c.xml", "<x/>");
        folder.writeTextFile("d.XML", "<x/>");
        surveysFolder.folder("local2").makeFolder();

        showPage();
        var model = listView().model;
        compare(model.count, 4);
        verify(model.get(0).isLocal);
        compare(model.get(0).path, folder.filePath("b/c.xml"));
        verify(model.get(1).isLocal);
        compare(model.get(1).path, "");
        verify(!model.get(2).isLocal);
        verify(!model.get(3).isLocal, "an id of \"..\" names the folder above");
    }

    // The token goes in the thumbnail request's body, never in its address.
    function test_thumbnailsAreFetchedWithTheTokenInTheBody() {
        standIn.call("POST", "/_server/items", { items: [
            { id: "thumb1", title: "With picture", sharedWith: ["collector"], thumbnail: "thumbnail/t.png" },
            { id: "thumb2", title: "Hostile picture", sharedWith: ["collector"], thumbnail: "../../x.png" }] });
        showPage();
        tryVerify(function () { return standIn.requests("/info/").length === 1; }, 10000);
        var record = standIn.lastRequest("/info/");
        compare(record.path, "/sharing/rest/content/items/thumb1/info/thumbnail/t.png");
        compare(record.query || "", "");
        verify(standIn.form(record).token.length > 0);
        tryVerify(function () {
            return workFolder.fileExists("thumbnails/thumb1/thumbnail/t.png");
        }, 10000);
        wait(100);
        compare(standIn.requests("/info/").length, 1);
    }

    function test_emptyStateAndRefresh() {
        showPage();
        var empty = findChild(page, "emptyState");
        verify(empty.visible);
        var text = findChild(page, "emptyText").text;
        verify(text.indexOf("<b>Cole Collector</b>") > 0, text);
        verify(text.indexOf("username <b>collector</b>") > 0, text);

        standIn.clear();
        mouseClick(findChild(page, "refreshButton"));
        tryVerify(function () { return standIn.requests("/search").length === 1; }, 10000);
    }

    // A failed search is no empty result: the page names the failure and
    // offers a retry, which lists the surveys once the portal answers.
    function test_failedSearchShowsItsErrorAndRetries_data() {
        return [
            { tag: "server error", failure: { failSearches: { count: 1 } }, shown: "500" },
            { tag: "portal error", failure: { failSearches: { count: 1, error: { code: 400, message: "Unable to perform query.",
                                                                                details: ["'q' parameter invalid"] } } },
              shown: "Unable to perform query." },
            { tag: "refused", refused: true, shown: "refused" },
            // A failed later page fails the search too: its first rows are
            // not all there is.
            { tag: "later page", failure: { failSearches: { after: 1, count: 1 } }, shown: "500" }
        ];
    }

    function test_failedSearchShowsItsErrorAndRetries(data) {
        standIn.call("POST", "/_server/items", { items: [{ id: "shared1", title: "Shared survey", sharedWith: ["collector"] }] });
        if (data.tag === "later page")
            standIn.call("POST", "/_server/items", { generated: [{ count: 30, idFormat: "q%02d", titleFormat: "Q %02d",
                                                                   sharedWith: ["collector"] }] });
        if (data.failure)
            standIn.call("POST", "/_server/items", data.failure);
        var owningSystem = portal.owningSystemUrl;
        if (data.refused)
            portal.owningSystemUrl = "http://127.0.0.1:9";
        stack.push({ item: galleryStandIn, immediate: true });
        page = stack.push({ item: pageComponent, immediate: true });
        var errorState = findChild(page, "searchErrorState");
        tryVerify(function () { return errorState.visible; }, 10000);
        portal.owningSystemUrl = owningSystem;
        verify(!findChild(page, "emptyState").visible, "the empty result is not claimed");
        verify(!findChild(page, "searchingOverlay").visible);
        verify(!findChild(page, "listView").visible);
        verify(findChild(page, "searchErrorTitle").text.indexOf("failed") >= 0);
        var text = findChild(page, "searchErrorText").text;
        verify(text.toLowerCase().indexOf(data.shown.toLowerCase()) >= 0, text);

        standIn.clear();
        mouseClick(findChild(page, "retryButton"));
        waitForSearch();
        verify(!errorState.visible);
        verify(listView().count >= 1);
        verify(listView().visible);
    }

    // A token the portal refuses cannot be tried again: the page offers a new
    // sign-in instead, on the sign-in page.
    function test_refusedTokenLeadsToSignIn_data() {
        return [
            { tag: "invalid token", code: 498, message: "Invalid token." },
            { tag: "token required", code: 499, message: "Token Required" }
        ];
    }

    function test_refusedTokenLeadsToSignIn(data) {
        standIn.call("POST", "/_server/items", { failSearches: { count: 1, error: { code: data.code, message: data.message } } });
        stack.push({ item: galleryStandIn, immediate: true });
        page = stack.push({ item: pageComponent, immediate: true });
        var errorState = findChild(page, "searchErrorState");
        tryVerify(function () { return errorState.visible; }, 10000);
        verify(findChild(page, "searchErrorText").text.indexOf(data.message) >= 0);
        var button = findChild(page, "retryButton");
        compare(button.text, "Sign in again", "no Try Again that cannot succeed");
        credentialsSpy.clear();
        mouseClick(button);
        compare(credentialsSpy.count, 1, "the sign-in page is asked for");
        verify(!portal.signedIn);
        portal.setUser("collector", "collect-pass");
        tryCompare(portal, "signedIn", true, 10000);
        waitForSearch();
        verify(!errorState.visible);
    }

    // A row shows when its item changed; an item without that time shows no
    // date rather than the start of the epoch.
    function test_modificationDate() {
        standIn.call("POST", "/_server/items", { items: [
            { id: "dated", title: "A dated survey", sharedWith: ["collector"], modified: Date.UTC(2026, 2, 4, 12) },
            { id: "undated", title: "B undated survey", sharedWith: ["collector"], modified: null }
        ] });
        showPage();
        tryCompare(listView(), "count", 2);
        var dated = findChild(listView().itemAtIndex(0), "modifiedText");
        var undated = findChild(listView().itemAtIndex(1), "modifiedText");
        compare(dated.text, "Updated " + new Date(Date.UTC(2026, 2, 4, 12)).toLocaleString(Qt.locale(), Locale.ShortFormat));
        verify(!undated.visible, undated.text);
        compare(undated.text, "");
    }

    function test_localRowOpensTheSurveyInPlaceOfThePage() {
        standIn.call("POST", "/_server/items", { items: [{ id: "local1", title: "Local", sharedWith: ["collector"] }] });
        surveysFolder.folder("local1").makeFolder();
        surveysFolder.folder("local1").writeTextFile("form.xml", "<x/>");
        showPage();
        compare(stack.depth, 2);

        var row = listView().itemAtIndex(0);
        mouseClick(row, 150, row.height / 2);
        tryCompare(stack, "depth", 3);
        compare(stack.get(1).objectName, "surveyPage");
        compare(stack.get(1).surveyPath, surveysFolder.filePath("local1/form.xml"));
        compare(stack.get(2).objectName, "surveyView");
        compare(stack.get(2).surveyPath, surveysFolder.filePath("local1/form.xml"));
        compare(stack.get(2).rowid, null);
    }

    function test_downloadTurnsTheRowLocalAndListsTheFolderOnLeaving() {
        var data = String(Qt.resolvedUrl("data/trees")).replace(/^file:\/\//, "");
        standIn.call("POST", "/_server/items", { items: [{ id: "fresh1", title: "Fresh", sharedWith: ["collector"],
                                                           dataFolder: data }] });
        showPage();
        compare(surveysFolder.forms.length, 0);
        var button = findChild(listView().itemAtIndex(0), "downloadButton");
        compare(String(button.source).replace(/.*\//, ""), "cloud-download.png");

        standIn.clear();
        mouseClick(button);
        tryVerify(function () { return page.downloaded; }, 10000);
        verify(listView().model.get(0).isLocal);
        compare(listView().model.get(0).path, surveysFolder.filePath("fresh1/trees.xml"));
        tryVerify(function () { return standIn.requests("/search").length > 0; }, 10000);
        waitForSearch();
        compare(String(findChild(listView().itemAtIndex(0), "downloadButton").source).replace(/.*\//, ""),
                "cloud-refresh.png");

        stack.pop();
        tryCompare(surveysFolder, "forms", ["fresh1/trees.xml"]);
    }

    function test_leavingWithoutDownloadDoesNotListTheFolder() {
        showPage();
        surveysFolder.folder("later1").makeFolder();
        surveysFolder.folder("later1").writeTextFile("later.xml", "<x/>");
        stack.pop();
        wait(50);
        compare(surveysFolder.forms, []);
    }

    StandIn {
        id: standIn

        testCase: testCase
    }

    Portal {
        id: portal
    }

    SignalSpy {
        id: credentialsSpy

        target: portal
        signalName: "credentialsRequest"
    }

    QtObject {
        id: app

        property var portal: testCase.signedInPortal
        property color textColor: "black"
        property color backgroundColor: "lightgrey"
        property string fontFamily: ""
        property color titleBarTextColor: "white"
        property color titleBarBackgroundColor: "green"
        property real titleBarHeight: 40
        property Settings settings: Settings {}
    }

    XFormsFolder {
        id: surveysFolder

        path: Velkit.userHomePath + "/download-page-test/My Surveys"
    }

    FileFolder {
        id: workFolder

        path: Velkit.userHomePath + "/download-page-test/work"
    }

    StackView {
        id: stack

        anchors.fill: parent
    }

    Component {
        id: galleryStandIn

        Item {}
    }

    Component {
        id: pageComponent

        DownloadSurveysPage {}
    }

    Component {
        id: surveyPage

        Item {
            objectName: "surveyPage"
            property string surveyPath
        }
    }

    Component {
        id: surveyView

        Item {
            objectName: "surveyView"
            property string surveyPath
            property var rowid: 0
        }
    }
}
