import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../../app/qml/template"
import "../../Portal"
import "../../root/Support.js" as Support
import "../OutboxSupport.js" as OutboxSupport

// Sends that meet a full disk or a network that goes, on the program's root,
// each followed by a send once the fault is mended: every record reaches
// the stand-in's service "Trees" exactly once, with its photo whole. Run by
// send-faults.py, which puts the surveys' store on a small tmpfs, the
// program and the stand-in in a network namespace of their own, and works
// the faults when asked (see ask()).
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

    // Works the fault in the middle of a run: when the first record's rows
    // are confirmed and its photo not yet tried ("stored"), or when the
    // first record is sent whole ("added").
    Connections {
        id: faultHook

        property string moment
        property string action

        function work() {
            var action = faultHook.action;
            faultHook.action = "";
            testCase.ask(action, true);
        }

        target: null
        ignoreUnknownSignals: true

        function onSendStateChanged(sendState) {
            if (faultHook.action && faultHook.moment === "stored" && Object.keys(sendState.added).length > 0
                    && !sendState.uploadsTried)
                work();
        }

        function onAdded() {
            if (faultHook.action && faultHook.moment === "added")
                work();
        }
    }

    TestCase {
        id: testCase

        property string token
        property var app
        property var database
        property int asked: 0
        property var answers: []
        // Faults worked and not yet mended, mended after a failed case.
        property bool filled: false
        property bool linkCut: false
        readonly property var switchFolder: Velkit.fileFolder(Velkit.environment.value("TF_SEND_SWITCH"))
        readonly property var records: [
            { "name": "oak", "photo": "t1.jpg" }, { "name": "ash", "photo": "t2.jpg" },
            { "name": "elm", "photo": "t3.jpg" }, { "name": "yew", "photo": "t4.jpg" }
        ]

        name: "SendFaults"
        when: windowShown

        // Asks send-faults.py for a fault and waits for its answer; blocking,
        // nothing else runs meanwhile (the send in flight included).
        function ask(action, blocking) {
            asked++;
            switchFolder.writeJsonFile("ask.part", { "action": action });
            switchFolder.renameFile("ask.part", "ask-%1.json".arg(asked));
            var done = "done-%1.json".arg(asked);
            if (blocking) {
                var end = Date.now() + 30000;
                while (!switchFolder.fileExists(done) && Date.now() < end) {}
            } else {
                tryVerify(function () {
                    return switchFolder.fileExists(done);
                }, 60000, action);
            }
            var answer = switchFolder.fileExists(done) ? switchFolder.readJsonFile(done) : { "ok": false };
            answers.push({ "action": action, "answer": answer });
            if (answer.ok && (action === "fill" || action === "free"))
                filled = action === "fill";
            if (answer.ok && (action === "cut" || action === "restore"))
                linkCut = action === "cut";
            return answer;
        }

        function initTestCase() {
            verify(switchFolder.path > "", "run by send-faults.py");
            var request = Qt.createQmlObject('import Terrix.Velkit 1.0; NetworkRequest { responseType: "json" }', testCase);
            request.method = "POST";
            request.url = standIn.httpsUrl + "/sharing/rest/generateToken";
            request.send({ "username": "surveyor", "password": "s3cret pass", "referer": "tests", "f": "json" });
            tryCompare(request, "readyState", NetworkRequest.ReadyStateComplete, 10000);
            token = request.response.token;
            verify(token > "");
        }

        function cleanup() {
            faultHook.target = null;
            faultHook.action = "";
            if (linkCut)
                ask("restore", false);
            if (filled)
                ask("free", false);
        }

        function addRecord(path, record) {
            var rowData = {
                "name": "Trees", "path": path, "status": database.statusComplete, "statusText": "", "data": {},
                "snippet": record.name, "favorite": false,
                "feature": JSON.stringify([{ "id": "%trees", "adds": [{ "attributes": { "species": record.name } }],
                                             "attachments": [[{ "fieldName": "photo", "fileName": record.photo }]] }])
            };
            database.addRow(rowData);
            return rowData.rowid;
        }

        // Whether the record's feature is still the edits it was saved with:
        // no send of it wrote a send state, so none began.
        function untouched(rowid) {
            var kept = JSON.parse(JSON.parse(OutboxSupport.row(database, rowid).feature));
            return Array.isArray(kept);
        }

        // Every record once at the service, with its photo once, byte for
        // byte.
        function checkService(sent, photos) {
            var store = standIn.call("GET", "/_server/featureservice").response;
            sent.forEach(function (record) {
                var features = store.features.filter(function (feature) {
                    return feature.attributes.species === record.name;
                });
                compare(features.length, 1, record.name + ": features at the service");
                var files = store.attachments.filter(function (file) {
                    return file.objectId === features[0].objectId;
                });
                compare(files.length, 1, record.name + ": photos at the service");
                compare(files[0].name, record.photo);
                compare(files[0].sha256, photos[record.photo], record.name + ": the photo's bytes");
            });
            compare(store.features.length, sent.length);
            compare(store.attachments.length, sent.length);
        }

        // before: a fault worked before the run; moment and during: one
        // worked in the middle of it (see faultHook); mend: what puts it
        // right before the next send. submitted: records sent whole in the
        // failed run; tried: records that got a send state in it (the
        // others stay untouched); stored: rows and files at the service
        // after it; reason and advice: what the notice says; timeout: the
        // requests' idle timeout.
        function test_fault_data() {
            return [
                { tag: "disk full before the run", count: 3, before: "fill", mend: "free", submitted: 0, tried: 0,
                  stored: 0, reason: "database or disk is full", advice: "storage" },
                { tag: "disk filling during the run", count: 3, moment: "stored", during: "fill", mend: "free",
                  submitted: 0, tried: 1, stored: 1, reason: "database or disk is full", advice: "storage" },
                { tag: "network dropped during the run", count: 4, moment: "added", during: "cut", mend: "restore",
                  timeout: 3000, submitted: 1, tried: 2, stored: 2, advice: "network" }
            ];
        }

        function test_fault(data) {
            wait(0);
            Support.reset();
            standIn.call("POST", "/_server/featureservice", { "reset": true });
            var photos = switchFolder.readJsonFile("photos.json");
            var surveyPath = OutboxSupport.addSurvey("trees", "Trees", {},
                    { "serviceInfo": { "url": standIn.url + "/server/rest/services/Trees/FeatureServer" } });
            app = createTemporaryObject(appComponent, root);
            tryCompare(app, "started", true);
            database = app.surveysModel;
            database.reinitialize();
            app.portal.portalUrl = standIn.url;
            app.portal.token = token;
            var sent = records.slice(0, data.count);
            var rowids = sent.map(function (record) {
                return addRecord(surveyPath, record);
            });
            var stackView = findChild(app, "mainStackView");
            stackView.submitSurveys(surveyPath, false, true);
            tryVerify(function () {
                return !stackView.busy && stackView.currentItem.surveyPath === surveyPath;
            }, 3000);
            var outbox = stackView.currentItem;
            // A dead link makes a request wait for its idle timeout.
            if (data.timeout)
                outbox.featureService.requestTimeout = data.timeout;
            // The records go newest first.
            var order = rowids.slice().reverse();

            if (data.before)
                verify(ask(data.before, false).ok, data.before);
            if (data.during) {
                faultHook.moment = data.moment;
                faultHook.action = data.during;
                faultHook.target = outbox.featureService;
            }
            outbox.submitDatabase();
            verify(outbox.submitting);
            // The run ends by itself, at the first record the fault stops.
            tryCompare(outbox, "submitting", false, 30000);
            if (data.during) {
                compare(faultHook.action, "", "the fault was worked in the run");
                verify(answers.some(function (asked) {
                    return asked.action === data.during && asked.answer.ok;
                }), data.during);
            }
            var notice = findChild(app, "sendFailureNotice");
            tryCompare(notice, "visible", true, 5000);
            compare(notice.title, "%1 surveys were not sent".arg(data.count - data.submitted));
            if (data.reason)
                verify(notice.informativeText.indexOf(data.reason) >= 0, notice.informativeText);
            verify(notice.question.indexOf(data.advice) >= 0, notice.question);
            notice.close();
            // Nothing left Submitted that the service does not hold whole,
            // and no send begun after the one the fault stopped.
            order.forEach(function (rowid, i) {
                var record = OutboxSupport.row(database, rowid);
                if (i < data.submitted)
                    compare(record.status, database.statusSubmitted);
                else
                    verify(record.status === database.statusComplete || record.status === database.statusSubmitError,
                           "record %1 is %2".arg(i).arg(record.status));
                if (i >= data.tried)
                    verify(untouched(rowid), "record %1 was tried".arg(i));
            });

            var mended = ask(data.mend, false);
            verify(mended.ok, data.mend);
            if (mended.late !== undefined)
                compare(mended.late, 0, "rows or files reached the service after the link came back");
            var store = standIn.call("GET", "/_server/featureservice").response;
            compare(store.features.length + store.attachments.length, data.stored);

            outbox.submitDatabase();
            tryCompare(outbox, "submitting", false, 30000);
            rowids.forEach(function (rowid) {
                var record = OutboxSupport.row(database, rowid);
                compare(record.status, database.statusSubmitted, record.statusText);
            });
            checkService(sent, photos);
        }
    }
}
