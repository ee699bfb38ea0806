import QtQuick 2.9
import QtQuick.Controls 1.2
import QtTest 1.2
import Terrix.Velkit 1.0
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/storage"
import "../../../../../app/qml/template"

// The survey information page and the record lists on the surveys database:
// live counts, the rows that show, opening lists, deleting records and the
// survey itself.
TestCase {
    id: testCase

    property var page
    readonly property string surveyPath: surveysFolder.path + "/birds/Birds.xml"

    name: "SurveyInfoPage"
    when: windowShown
    visible: true
    width: 480
    height: 640

    function initTestCase() {
        surveysFolder.makeFolder();
        Velkit.offlineStoragePath = surveysFolder.path;
        database.initialize();
    }

    function init() {
        database.reinitialize();
        var folder = surveysFolder.folder("birds");
        folder.makeFolder();
        folder.writeTextFile("Birds.xml", "<h:html xmlns:h=\"http://www.w3.org/1999/xhtml\"><h:head/></h:html>");
        folder.writeJsonFile("Birds.itemInfo", { "id": "birds", "type": "Form", "title": "Birds <i>&</i> Bees" });
        stack.clear();
        stack.push(basePage);
        page = stack.push({ item: infoComponent, properties: { surveyPath: surveyPath } });
        tryCompare(stack, "busy", false);
    }

    function add(status, snippet, statusText) {
        var rowData = { "name": "Birds", "path": surveyPath, "status": status, "data": {}, "feature": "[]",
                        "snippet": snippet || "", "statusText": statusText || "", "favorite": false };
        database.addRow(rowData);
        return rowData.rowid;
    }

    // The page's layout places rows on its next polish.
    function shown(item, name) {
        var target = null;
        tryVerify(function () {
            target = findChild(item, name);
            return target && target.visible && target.height > 0;
        }, 3000, name);
        return target;
    }

    // A list that refreshes while the window renders makes its rows anew:
    // the click goes to the row as it is after rendering.
    function click(item, name) {
        waitForRendering(shown(item, name));
        mouseClick(shown(item, name), 10, 10);
    }

    function rowVisible(name) {
        var row = findChild(page, name);
        return !!row && row.visible;
    }

    // Waits until the stack has come to the page the test expects (a
    // predicate) and stopped moving: a page can be pushed or popped a turn
    // after the action that asks for it.
    function settled(reached) {
        tryVerify(function () { return reached() && !stack.busy; }, 5000, "the stack did not come to the page");
    }

    // A list page above the information page, once it has read its records
    // again (a moment after it comes on top, making its rows anew).
    function listAbove() {
        return stack.depth === 3 && !findChild(stack.currentItem, "refreshTimer").running;
    }

    function infoPage() {
        return stack.currentItem === page;
    }

    // Only "Collect" for a survey without records; each status shows its
    // row and count as records come, without a reload.
    function test_liveCounts() {
        var list = findChild(page, "actionsList");
        var rowHeight = page.actionHeight + list.spacing;
        compare(page.enabledCount, 1);
        tryCompare(list, "height", rowHeight);
        verify(rowVisible("collectButton") && !rowVisible("draftsAction") && !rowVisible("outboxAction"));
        add(database.statusSubmitError, "", "{\"code\":1}");
        compare(page.enabledCount, 2);
        tryCompare(list, "height", 2 * rowHeight);
        var outbox = findChild(page, "outboxAction");
        compare(findChild(outbox, "countBadge").visible, false);
        compare(findChild(outbox, "errorBadge").count, 1);
        add(database.statusDraft);
        add(database.statusDraft);
        add(database.statusSubmitted);
        compare(page.enabledCount, 4);
        compare(findChild(findChild(page, "draftsAction"), "countBadge").count, 2);
        compare(page.title, "Birds <i>&</i> Bees");
    }

    // The outbox goes above the information page, so closing it returns
    // there; the sent page has no delete buttons and empties only this
    // survey's sent records after asking.
    function test_listsOpenAbove() {
        add(database.statusComplete, "done");
        add(database.statusSubmitted, "sent");
        var other = { "name": "Other", "path": surveysFolder.path + "/other/Other.xml", "status": database.statusSubmitted,
                      "data": {}, "feature": "[]", "snippet": "", "favorite": false };
        database.addRow(other);
        click(page, "outboxAction");
        settled(listAbove);
        compare(stack.currentItem.autoSubmit, false);
        compare(stack.currentItem.title, "Birds <i>&</i> Bees Outbox");
        stack.currentItem.closePage();
        settled(infoPage);
        click(page, "sentAction");
        settled(listAbove);
        var sent = stack.currentItem;
        compare(sent.showDelete, false);
        compare(database.count, 1);
        click(sent, "listActionButton");
        tryCompare(sent.confirmPanel, "visible", true);
        sent.confirmPanel.button1Callback();
        settled(infoPage);
        compare(database.statusCount(surveyPath, database.statusSubmitted), 0);
        compare(database.statusCount(other.path, database.statusSubmitted), 1);
    }

    // Deleting the last draft closes the drafts page, also when the list has
    // read its records again while the question was open; a draft list that
    // is empty from the start closes right away.
    function test_draftsDelete() {
        add(database.statusDraft, "first");
        click(page, "draftsAction");
        settled(listAbove);
        var drafts = stack.currentItem;
        compare(drafts.title, "Birds <i>&</i> Bees Drafts");
        var view = drafts.surveysListView;
        compare(view.count, 1);
        click(view, "deleteButton");
        var panel = findChild(app, "deletePanel");
        tryCompare(panel, "visible", true);
        compare(panel.title, "Delete");
        drafts.refreshList();
        panel.button1Callback();
        settled(infoPage);
        compare(page.enabledCount, 1);
    }

    // A SubmitError row asks with its stored error; a record whose form is
    // gone cannot be opened.
    function test_openRecords() {
        add(database.statusSubmitError, "failed", "[{\"code\":1000,\"description\":\"refused\",\"tableId\":0}]");
        click(page, "outboxAction");
        settled(listAbove);
        var outbox = stack.currentItem;
        click(outbox.surveysListView, "surveyRow0");
        compare(outbox.confirmPanel.title, "Send Error");
        compare(outbox.confirmPanel.informativeText, "Code 1000\nrefused");
        outbox.editSurvey({ "rowid": 1, "name": "Gone <b>x</b>", "path": "/nowhere/Gone.xml", "data": {}, "favorite": 0 });
        compare(outbox.confirmPanel.title, "Survey Load Error");
        compare(outbox.confirmPanel.text, "Unable to load survey <b>Gone &lt;b&gt;x&lt;/b&gt;</b>");
        compare(outbox.confirmPanel.button2Text, "");
    }

    // The survey's folder and records go after the question; a survey whose
    // folder is not inside the surveys folder is refused.
    function test_deleteSurvey() {
        add(database.statusSubmitted);
        page.confirmDelete();
        compare(page.confirmPanel.text,
                "This action will delete the <b>Birds &lt;i&gt;&amp;&lt;/i&gt; Bees</b> survey and all data collected on this device that has not been submitted.");
        page.confirmPanel.button1Callback();
        settled(function () { return stack.currentItem !== page; });
        verify(!surveysFolder.fileExists("birds"));
        verify(surveysFolder.exists);
        compare(database.surveyCount(surveyPath), 0);
    }

    function test_deleteOutsideRefused() {
        var outside = Velkit.fileFolder("~/Terrix/Elsewhere");
        outside.makeFolder();
        outside.writeTextFile("Loose.xml", "<x/>");
        stack.pop();
        settled(function () { return stack.depth === 1; });
        page = stack.push({ item: infoComponent, properties: { surveyPath: outside.filePath("Loose.xml") } });
        settled(infoPage);
        page.deleteSurvey();
        compare(page.deleted, false);
        compare(page.confirmPanel.icon.toString().indexOf("critical") >= 0, true);
        verify(outside.fileExists("Loose.xml"));
        compare(stack.currentItem, page);
    }

    FileFolder {
        id: surveysFolder

        path: "~/Terrix/My Surveys"

        function update() {
        }
    }

    XFormsDatabase {
        id: database
    }

    Item {
        id: app

        property var surveysModel: database
        property var surveysFolder: surveysFolder
        property var objectCache: ({})
        property Settings settings: Settings {}
        property color textColor: "#4c4c4c"
        property color backgroundColor: "#efeeef"
        property string fontFamily: "DejaVu Sans"
        property color titleBarTextColor: "#ffffff"
        property color titleBarBackgroundColor: "#31872e"
        property real titleBarHeight: 50
        property string mapLibraryPaths: ""
        property string kDefaultMapLibraryPath: "~/Terrix/My Surveys/Maps"
        property QtObject info: QtObject {
            function propertyValue(name, defaultValue) {
                return defaultValue;
            }
        }
        property QtObject portal: QtObject {
            property url portalUrl: "http://127.0.0.1:9"
            property url owningSystemUrl: portalUrl
            readonly property string restUrl: owningSystemUrl + "/sharing/rest"
            property string token
            property var user: null
            property bool ssl: false
            property bool signedIn: false
            property string userAgent: "Tallyform tests"
            property bool ignoreSslErrors: false

            function signInAction(reason, callback) {
            }
        }

        anchors.fill: parent

        StackView {
            id: stack

            function submitSurveys(surveyPath, autoSubmit, isPublic) {
                push({ item: submitComponent, replace: autoSubmit === true,
                       properties: { surveyPath: surveyPath, autoSubmit: autoSubmit, isPublic: isPublic } });
            }

            anchors.fill: parent
        }
    }

    Component {
        id: basePage

        Item {}
    }

    Component {
        id: infoComponent

        SurveyInfoPage {}
    }

    Component {
        id: submitComponent

        SubmitSurveysPage {}
    }

    Component {
        id: surveyView

        Item {}
    }
}
