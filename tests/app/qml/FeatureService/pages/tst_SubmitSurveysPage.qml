import QtQuick 2.9
import QtQuick.Controls 1.2
import QtTest 1.2
import Terrix.Velkit 1.0
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/XForms/storage"
import "../../../../../app/qml/template"
import "../../Portal"

// The outbox against the stand-in's feature service "Trees": a survey whose
// portal item names the service as related, its records in the surveys
// database, sent in runs of the page.
TestCase {
    id: testCase

    property string token
    property var page
    readonly property string treesUrl: standIn.url + "/server/rest/services/Trees/FeatureServer"
    readonly property string surveyPath: surveysFolder.path + "/treesform/Trees.xml"
    readonly property string lostPath: surveysFolder.path + "/lost/Lost.xml"

    name: "SubmitSurveysPage"
    when: windowShown
    width: 480
    height: 640

    function initTestCase() {
        var request = Qt.createQmlObject('import Terrix.Velkit 1.0; NetworkRequest { responseType: "json" }', testCase);
        request.method = "POST";
        request.url = standIn.httpsUrl + "/sharing/rest/generateToken";
        request.send({ "username": "surveyor", "password": "s3cret pass", "referer": "tests", "f": "json" });
        tryCompare(request, "readyState", NetworkRequest.ReadyStateComplete, 10000);
        token = request.response.token;

        var attachments = Velkit.fileFolder("~/Terrix/My Survey Attachments");
        attachments.makeFolder();
        attachments.writeTextFile("t1.jpg", "first tree");
        attachments.writeTextFile("t2.jpg", "second tree");
        var form = '<h:html xmlns:h="http://www.w3.org/1999/xhtml"><h:head><h:title>Trees</h:title><model>'
                + '<instance><trees/></instance></model></h:head><h:body/></h:html>';
        [["treesform", "Trees", { "id": "treesform", "type": "Form", "title": "Trees & <Shrubs>" }],
         ["lost", "Lost", {}]].forEach(function (survey) {
            var folder = surveysFolder.folder(survey[0]);
            folder.makeFolder();
            folder.writeTextFile(survey[1] + ".xml", form);
            folder.writeJsonFile(survey[1] + ".itemInfo", survey[2]);
        });
        surveysFolder.makeFolder();
        Velkit.offlineStoragePath = surveysFolder.path;
        database.initialize();
        standIn.addRoute({ "method": "POST", "path": "/sharing/rest/content/items/treesform/relatedItems",
                           "form": { "relationshipType": "Survey2Service", "direction": "forward" },
                           "json": { "total": 1, "relatedItems": [{ "id": "svc", "url": treesUrl }] } });
    }

    function init() {
        database.reinitialize();
        standIn.call("POST", "/_server/timing", { "nagle": false });
        standIn.clear();
        standIn.call("POST", "/_server/featureservice", { "reset": true });
        app.portal.token = token;
        app.objectCache = {};
        stack.clear();
        stack.push(basePage);
    }

    // A Complete record of a tree with one photo; refused by the service
    // when it names a field the layer does not have.
    function addRecord(label, refused, path) {
        var tree = { "species": label };
        if (refused)
            tree.colour = "red";
        var rowData = { "name": "Trees", "path": path || surveyPath, "status": database.statusComplete, "data": {},
                        "snippet": label, "favorite": false,
                        "feature": JSON.stringify([{ "id": "%trees", "adds": [{ "attributes": tree }],
                                                     "attachments": [[{ "fieldName": "photo", "fileName": "t1.jpg" }]] }]) };
        database.addRow(rowData);
        return rowData.rowid;
    }

    function open(properties) {
        page = stack.push({ item: outboxComponent, properties: properties });
        return page;
    }

    function run() {
        page.submitDatabase();
        tryCompare(page, "submitting", false, 30000);
    }

    function row(rowid) {
        var found;
        database.db.readTransaction(function (tx) {
            found = tx.executeSql("SELECT status, statusText, feature FROM Surveys WHERE rowid = ?", [rowid]).rows.item(0);
        });
        return found;
    }

    function features() {
        return standIn.call("GET", "/_server/featureservice").response.features;
    }

    function descriptionRequests() {
        return standIn.requests("/FeatureServer").filter(function (record) {
            return !/\/(applyEdits|addAttachment|query|queryAttachments)$/.test(record.path);
        }).length;
    }

    function failureNotice() {
        return findChild(app, "sendFailureNotice");
    }

    // Prompt replies end a record's send before the page has settled (its
    // list is read again when it becomes active); replies that wait for the
    // client's delayed acknowledgement end it after.
    function test_run_data() {
        return [{ tag: "prompt replies", nagle: false }, { tag: "delayed acknowledgements", nagle: true }];
    }

    // Three records, one refused: two Submitted with the ids the service
    // gave, one SubmitError with the service's error, told over the page;
    // the descriptions are asked for once, and not again by a second outbox
    // page.
    function test_run(data) {
        standIn.call("POST", "/_server/timing", { "nagle": data.nagle });
        var first = addRecord("oak", false);
        var refused = addRecord("ash", true);
        var third = addRecord("elm", false);
        open({ "surveyPath": surveyPath, "isPublic": true });
        compare(database.count, 3);
        compare(page.title, "Trees & <Shrubs> Outbox");
        run();
        compare(failureNotice().title, "A survey was not sent");
        compare(failureNotice().text, "ash could not be sent:");
        var stored = features();
        compare(stored.length, 2);
        [first, third].forEach(function (rowid) {
            var record = row(rowid);
            compare(record.status, database.statusSubmitted);
            var match = /^objectId=(\d+) globalId=(\{[0-9A-F-]+\})$/i.exec(record.statusText);
            verify(match, record.statusText);
            verify(stored.some(function (feature) {
                return feature.objectId === Number(match[1]) && feature.globalId === match[2];
            }));
        });
        var failed = row(refused);
        compare(failed.status, database.statusSubmitError);
        var error = JSON.parse(failed.statusText);
        compare(error[0].code, 1000);
        compare(error[0].tableId, 0);
        compare(descriptionRequests(), 4);
        // The page stays open with the failed record.
        compare(stack.currentItem, page);
        compare(database.count, 1);

        stack.pop();
        standIn.clear();
        open({ "surveyPath": surveyPath, "isPublic": true });
        run();
        compare(descriptionRequests(), 0);
        compare(row(refused).status, database.statusSubmitError);
    }

    // The list read again while a run goes (by the page becoming active, or
    // by another page of the shared list): the run still sends every record
    // it started with, each once.
    function test_runWhileListIsReadAgain() {
        var records = ["oak", "ash", "elm"].map(function (label) {
            return addRecord(label, label === "ash");
        });
        open({ "surveyPath": surveyPath, "isPublic": true });
        page.featureService.added.connect(page.refreshList);
        page.featureService.failed.connect(page.refreshList);
        run();
        compare(records.map(function (rowid) {
            return row(rowid).status;
        }), [database.statusSubmitted, database.statusSubmitError, database.statusSubmitted]);
        compare(features().length, 2);
        compare(standIn.requests("/applyEdits").length, 3);
    }

    // A record whose reply was lost stays in the outbox as SubmitError with
    // what was achieved kept in it; the next run completes it without a
    // second feature.
    function test_retryAfterLostReply() {
        var rowid = addRecord("oak", false);
        standIn.call("POST", "/_server/featureservice", { "fail": { "kind": "applyEdits", "mode": "commitThenDrop" } });
        open({ "surveyPath": surveyPath, "isPublic": true });
        run();
        compare(row(rowid).status, database.statusSubmitError);
        var kept = JSON.parse(JSON.parse(row(rowid).feature));
        verify(Array.isArray(kept.edits));
        compare(kept.edits[0].adds[0].attributes.globalid, features()[0].globalId);
        compare(stack.currentItem, page);
        run();
        compare(row(rowid).status, database.statusSubmitted);
        compare(features().length, 1);
        compare(standIn.call("GET", "/_server/featureservice").response.attachments.length, 1);
    }

    // Sending by itself 1 ms after creation; an emptied outbox closes.
    function test_autoSubmit() {
        var rowid = addRecord("oak", false);
        open({ "surveyPath": surveyPath, "autoSubmit": true, "isPublic": true });
        tryVerify(function () {
            return row(rowid).status === database.statusSubmitted;
        }, 30000);
        tryCompare(stack, "depth", 1, 5000);
    }

    // "Cancel", and the system reporting the network offline, end the run
    // at once, even while the service holds the record in flight: both
    // records stay in the outbox (the offline run says why), and the next
    // run finds the one the held request stored and sends each once.
    function test_stopInFlight_data() {
        return [{ tag: "Cancel", offline: false }, { tag: "network offline", offline: true }];
    }

    function test_stopInFlight(data) {
        var first = addRecord("oak", false);
        var second = addRecord("ash", false);
        standIn.call("POST", "/_server/featureservice", { "fail": { "kind": "applyEdits", "mode": "slow", "delay": 3 } });
        open({ "surveyPath": surveyPath, "isPublic": true });
        page.submitDatabase();
        tryVerify(function () {
            return (standIn.call("GET", "/_server/featureservice").response.calls.applyEdits || 0) > 0;
        }, 20000);
        if (data.offline) {
            Velkit.network.onlineStateChanged(false);
        } else {
            var cancel = findChild(page.progressPanel, "cancelButton");
            verify(cancel);
            cancel.clicked();
        }
        compare(page.submitting, false);
        compare([row(first).status, row(second).status], [database.statusComplete, database.statusComplete]);
        compare(stack.currentItem, page);
        if (data.offline) {
            compare(failureNotice().title, "2 surveys were not sent");
            verify(failureNotice().question.indexOf("network") >= 0, failureNotice().question);
            failureNotice().close();
        }
        tryVerify(function () {
            return features().length === 1;
        }, 10000);
        run();
        compare([row(first).status, row(second).status], [database.statusSubmitted, database.statusSubmitted]);
        compare(features().length, 2);
        compare(standIn.call("GET", "/_server/featureservice").response.attachments.length, 2);
    }

    // A survey without a related service, submission action or service
    // information: SubmitError -300, and the run goes on.
    function test_noServiceUrl() {
        var lost = addRecord("lost", false, lostPath);
        open({ "surveyPath": lostPath, "isPublic": true });
        run();
        compare(row(lost).status, database.statusSubmitError);
        compare(JSON.parse(row(lost).statusText), { "code": -300, "description": "No feature service URL" });
    }

    // A stored error that is a list, text that is not JSON, and a message
    // before a description.
    function test_errorText_data() {
        return [
            { tag: "list", statusText: '[{"code":1000,"description":"refused","tableId":2},{"code":2}]',
              expected: "Code 1000\nrefused" },
            { tag: "message first", statusText: '{"code":500,"message":"m","description":"d"}', expected: "Code 500\nm" },
            { tag: "neither", statusText: '{"code":7}', expected: "Code 7\n" },
            { tag: "older text", statusText: "Server down", expected: "Code \nServer down" }
        ];
    }

    function test_errorText(data) {
        var rowid = addRecord("oak", false);
        database.updateStatus(rowid, database.statusSubmitError, data.statusText);
        open({ "surveyPath": surveyPath, "isPublic": true });
        page.editSubmitError(database.get(0));
        compare(page.confirmPanel.informativeText, data.expected);
        compare(page.confirmPanel.title, "Send Error");
    }

    StandIn {
        id: standIn

        testCase: testCase
    }

    FileFolder {
        id: surveysFolder

        path: "~/Terrix/My Surveys"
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
        property QtObject info: QtObject {
            function propertyValue(name, defaultValue) {
                return defaultValue;
            }
        }
        property QtObject portal: QtObject {
            property url portalUrl: standIn.url
            property url owningSystemUrl: portalUrl
            readonly property string restUrl: owningSystemUrl + "/sharing/rest"
            property string token
            property var user: ({ "username": "surveyor" })
            property bool ssl: false
            property string userAgent: "Tallyform tests"
            property bool ignoreSslErrors: false

            function signInAction(reason, callback) {
                callback();
            }

            function tokenGoesTo(address) {
                return String(address).indexOf(portalUrl) === 0;
            }
        }

        anchors.fill: parent

        StackView {
            id: stack

            anchors.fill: parent
        }
    }

    Component {
        id: basePage

        Item {}
    }

    Component {
        id: outboxComponent

        SubmitSurveysPage {
            objectCache: app.objectCache
        }
    }
}
