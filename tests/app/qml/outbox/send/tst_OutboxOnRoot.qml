import QtQuick 2.9
import QtQuick.Controls 1.4
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../../app/qml/template"
import "../../Portal"
import "../../root/Support.js" as Support
import "../OutboxSupport.js" as OutboxSupport

// The outbox on the program's root, sending to the stand-in's feature service
// "Trees": where the service address comes from, the descriptions kept in
// the root's object cache, and records whose send broke off half-way.
Item {
    id: root

    width: 480
    height: 640

    Component {
        id: appComponent

        SurveyApp {
            width: 480
            height: 640
        }
    }

    StandIn {
        id: standIn

        testCase: testCase
    }

    TestCase {
        id: testCase

        property string token
        property var app
        property var stackView
        property var database
        readonly property string treesUrl: standIn.url + "/server/rest/services/Trees/FeatureServer"

        name: "OutboxOnRoot"
        when: windowShown

        function initTestCase() {
            var request = Qt.createQmlObject('import Terrix.Velkit 1.0; NetworkRequest { responseType: "json" }', testCase);
            request.method = "POST";
            request.url = standIn.httpsUrl + "/sharing/rest/generateToken";
            request.send({ "username": "surveyor", "password": "s3cret pass", "referer": "tests", "f": "json" });
            tryCompare(request, "readyState", NetworkRequest.ReadyStateComplete, 10000);
            token = request.response.token;
            verify(token > "");
            standIn.addRoute({ "method": "POST", "path": "/sharing/rest/content/items/treesform/relatedItems",
                               "form": { "relationshipType": "Survey2Service", "direction": "forward" },
                               "json": { "total": 1, "relatedItems": [{ "id": "svc", "url": treesUrl }] } });
        }

        // Waits until the stack has come to the page the test expects (a
        // predicate) and stopped moving: a page can be pushed or popped a
        // turn after the action that asks for it.
        function settled(reached) {
            tryVerify(function () {
                return reached() && !stackView.busy;
            }, 5000, "the stack did not come to the page");
        }

        function onPage(item) {
            return function () { return stackView.currentItem === item; };
        }

        function offPage(item) {
            return function () { return stackView.currentItem !== item; };
        }

        function atDepth(depth) {
            return function () { return stackView.depth === depth; };
        }

        function init() {
            wait(0);
            Support.reset();
            OutboxSupport.addPhotos();
            standIn.clear();
            standIn.call("POST", "/_server/featureservice", { "reset": true });
            app = createTemporaryObject(appComponent, root);
            // The start finishes after the first frame, with the silent
            // sign-in reading the portal's settings: the test's own portal
            // comes after it.
            tryCompare(app, "started", true);
            stackView = findChild(app, "mainStackView");
            database = app.surveysModel;
            database.reinitialize();
            // Signed in as the stand-in's surveyor.
            app.portal.portalUrl = standIn.url;
            app.portal.info = { "id": "portal" };
            app.portal.user = { "username": "surveyor", "orgId": "org1" };
            app.portal.token = token;
            verify(app.portal.signedIn);
            settled(onPage(stackView.galleryItem));
        }

        // The survey's information page, then its outbox above it.
        function openOutbox(surveyPath) {
            stackView.galleryItem.selected(surveyPath, false, -1, null);
            settled(offPage(stackView.galleryItem));
            var infoPage = stackView.currentItem;
            var outboxAction = null;
            tryVerify(function () {
                outboxAction = findChild(infoPage, "outboxAction");
                return outboxAction && outboxAction.visible && outboxAction.height > 0;
            }, 3000);
            waitForRendering(outboxAction);
            mouseClick(outboxAction, 10, 10);
            // The outbox reads its records again a moment after it comes on top.
            settled(function () {
                var outbox = stackView.currentItem;
                return outbox !== infoPage && !findChild(outbox, "refreshTimer").running;
            });
            compare(stackView.get(stackView.depth - 2, true), infoPage);
            return stackView.currentItem;
        }

        function run(outbox) {
            outbox.submitDatabase();
            verify(outbox.submitting);
            tryCompare(outbox, "submitting", false, 30000);
        }

        function serviceStore() {
            return standIn.call("GET", "/_server/featureservice").response;
        }

        function descriptionRequests() {
            return standIn.requests("/FeatureServer").filter(function (record) {
                return !/\/(applyEdits|addAttachment|query|queryAttachments)$/.test(record.path);
            }).length;
        }

        // Three records, one refused: two Submitted with the ids the service
        // gave, one SubmitError with the service's error. The descriptions
        // are asked once: a second outbox page finds them in the root's
        // object cache.
        function test_runOfThree() {
            var surveyPath = OutboxSupport.addSurvey("treesform", "Trees", { "id": "treesform", "type": "Form", "title": "Trees" });
            var oak = OutboxSupport.addRecord(database, surveyPath, database.statusComplete, { "snippet": "oak" });
            var ash = OutboxSupport.addRecord(database, surveyPath, database.statusComplete, { "snippet": "ash", "refused": true });
            var elm = OutboxSupport.addRecord(database, surveyPath, database.statusComplete, { "snippet": "elm" });
            var outbox = openOutbox(surveyPath);
            var sendButton = findChild(outbox, "listActionButton");
            compare(sendButton.text, "Send Surveys");
            compare(sendButton.visible, Velkit.network.isOnline);
            run(outbox);

            var store = serviceStore();
            compare(store.features.length, 2);
            compare(store.attachments.length, 2);
            [oak, elm].forEach(function (rowid) {
                var record = OutboxSupport.row(database, rowid);
                compare(record.status, database.statusSubmitted);
                var match = /^objectId=(\d+) globalId=(\{[0-9A-F-]+\})$/i.exec(record.statusText);
                verify(match, record.statusText);
                verify(store.features.some(function (feature) {
                    return feature.objectId === Number(match[1]) && feature.globalId === match[2];
                }), record.statusText);
            });
            var refused = OutboxSupport.row(database, ash);
            compare(refused.status, database.statusSubmitError);
            compare(JSON.parse(refused.statusText)[0].code, 1000);
            compare(descriptionRequests(), 4);
            compare(stackView.currentItem, outbox);

            // Back on the information page, then a second outbox.
            outbox.closePage();
            settled(offPage(outbox));
            var infoPage = stackView.currentItem;
            compare(infoPage.surveyPath, surveyPath);
            compare(infoPage.actions[3].count, 2);
            compare(infoPage.actions[2].errorCount, 1);
            standIn.clear();
            stackView.submitSurveys(surveyPath, false, true);
            settled(offPage(infoPage));
            run(stackView.currentItem);
            compare(descriptionRequests(), 0);
            compare(serviceStore().features.length, 2);
        }

        // The address comes from the portal item's related service, else the
        // form's submission action, else the ".info" file's service; over
        // https when the portal is used over https only.
        function test_serviceAddress_data() {
            return [
                { tag: "related service", itemInfo: { "id": "treesform", "type": "Form" }, scheme: "http" },
                { tag: "submission action", itemInfo: { "id": "nosuch", "type": "Form" }, action: true, info: true,
                  scheme: "http" },
                { tag: "service information", itemInfo: {}, info: true, scheme: "http" },
                { tag: "https only", itemInfo: {}, info: true, ssl: true, scheme: "https" }
            ];
        }

        function test_serviceAddress(data) {
            var elsewhere = standIn.url + "/server/rest/services/Nowhere/FeatureServer";
            var surveyPath = OutboxSupport.addSurvey("trees", "Trees", data.itemInfo,
                                                     data.info ? { "serviceInfo": { "url": data.action ? elsewhere : treesUrl } } : null,
                                                     data.action ? treesUrl : "");
            var rowid = OutboxSupport.addRecord(database, surveyPath, database.statusComplete, { "snippet": "oak" });
            app.portal.ssl = !!data.ssl;
            var outbox = openOutbox(surveyPath);
            run(outbox);
            compare(OutboxSupport.row(database, rowid).status, database.statusSubmitted);
            compare(serviceStore().features.length, 1);
            var edits = standIn.requests("/Trees/FeatureServer/applyEdits");
            compare(edits.length, 1);
            compare(edits[0].scheme, data.scheme);
            compare(standIn.requests("/Nowhere/").length, 0);
        }

        // A send that broke off after the service stored part of the record
        // leaves it in the outbox as SubmitError; the next "Send Surveys"
        // completes it, and the service holds the feature and its photo once.
        function test_partlyStoredRecordCompletes_data() {
            return [
                { tag: "edits reply lost", fail: { "kind": "applyEdits", "mode": "commitThenDrop" } },
                { tag: "photo reply lost", fail: { "kind": "addAttachment", "mode": "commitThenDrop" } },
                { tag: "photo refused", fail: { "kind": "addAttachment", "mode": "refuse" } }
            ];
        }

        function test_partlyStoredRecordCompletes(data) {
            var surveyPath = OutboxSupport.addSurvey("treesform", "Trees", { "id": "treesform", "type": "Form" });
            var rowid = OutboxSupport.addRecord(database, surveyPath, database.statusComplete, { "snippet": "oak" });
            standIn.call("POST", "/_server/featureservice", { "fail": data.fail });
            var outbox = openOutbox(surveyPath);
            var infoPage = stackView.get(stackView.depth - 2, true);
            run(outbox);
            compare(OutboxSupport.row(database, rowid).status, database.statusSubmitError);
            compare(serviceStore().features.length, 1);
            compare(stackView.currentItem, outbox);
            compare(database.count, 1);

            run(outbox);
            compare(OutboxSupport.row(database, rowid).status, database.statusSubmitted);
            var store = serviceStore();
            compare(store.features.length, 1);
            compare(store.attachments.length, 1);
            compare(Qt.atob(store.attachments[0].data), "first tree");
            // The emptied outbox closes, back to the information page.
            tryCompare(stackView, "currentItem", infoPage, 3000);
        }

        // A service that does not answer within the set time limit ends the
        // record's send as SubmitError and the run goes on; once the service
        // has stored it after all, the next run confirms it without a second
        // feature.
        function test_silentServiceTimesOut() {
            var surveyPath = OutboxSupport.addSurvey("treesform", "Trees", { "id": "treesform", "type": "Form" });
            var oak = OutboxSupport.addRecord(database, surveyPath, database.statusComplete, { "snippet": "oak" });
            var elm = OutboxSupport.addRecord(database, surveyPath, database.statusComplete, { "snippet": "elm" });
            app.settings.setValue("featureServiceTimeout", 1000);
            standIn.call("POST", "/_server/featureservice", { "fail": { "kind": "applyEdits", "mode": "slow", "delay": 3 } });
            var outbox = openOutbox(surveyPath);
            compare(outbox.featureService.requestTimeout, 1000);
            run(outbox);
            var statuses = [oak, elm].map(function (rowid) {
                return OutboxSupport.row(database, rowid).status;
            });
            // A service that does not answer cannot be told from a network
            // that is gone: the run ends there, the other record untried.
            compare(statuses.sort(), [database.statusComplete, database.statusSubmitError]);
            var failed = OutboxSupport.row(database, oak).status === database.statusSubmitError ? oak : elm;
            compare(JSON.parse(OutboxSupport.row(database, failed).statusText).networkError, 4);
            var notice = findChild(app, "sendFailureNotice");
            tryCompare(notice, "visible", true, 5000);
            compare(notice.title, "2 surveys were not sent");
            verify(notice.question.indexOf("network") >= 0, notice.question);
            notice.close();

            // The held call completes on the service.
            tryVerify(function () {
                return serviceStore().features.length === 1;
            }, 10000);
            run(outbox);
            compare(OutboxSupport.row(database, oak).status, database.statusSubmitted);
            compare(OutboxSupport.row(database, elm).status, database.statusSubmitted);
            var store = serviceStore();
            compare(store.features.length, 2);
            compare(store.attachments.length, 2);
        }

        // The form's send replaces the form by the outbox, which sends by
        // itself and closes when it has emptied.
        function test_autoSubmitReplacesAndCloses() {
            var surveyPath = OutboxSupport.addSurvey("treesform", "Trees", { "id": "treesform", "type": "Form" });
            var rowid = OutboxSupport.addRecord(database, surveyPath, database.statusComplete, { "snippet": "oak" });
            var below = stackView.depth;
            stackView.push({ item: plainPage });
            settled(atDepth(below + 1));
            var depth = stackView.depth;
            stackView.submitSurveys(surveyPath, true, true);
            compare(stackView.depth, depth);
            tryVerify(function () {
                return OutboxSupport.row(database, rowid).status === database.statusSubmitted;
            }, 30000);
            tryCompare(stackView, "depth", depth - 1, 5000);
            compare(serviceStore().features.length, 1);
        }
    }

    Component {
        id: plainPage

        Rectangle {}
    }
}
