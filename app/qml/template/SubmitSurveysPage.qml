import QtQuick 2.9
import Terrix.Velkit 1.0

import "../XForms/storage"
import "../Portal"
import "../Portal/FailureText.js" as FailureText
import "../XForms/storage/SurveyHelper.js" as Helper
import "OutboxService.js" as OutboxService

// The outbox of one survey: its Complete and SubmitError records, sent one
// after another to the survey's feature service. Each record ends Submitted
// ("objectId=N globalId={…}") or SubmitError (the error as compact JSON); a
// record leaves the outbox only when the service confirmed all of it. What a
// send achieved is written into the record before and during its send, so a
// run broken off (or a program killed) never stores a record twice. At the
// end of a run the records that failed are explained over the page, with
// what to do (SendFailureNotice).
//
// A run sends the records the outbox held when it started, in their order:
// the list model is read again whenever the page becomes active (and by
// every page that shares it), so its rows move while the records go.
SurveysListPage {
    id: page

    readonly property RecordLog recordLog: RecordLog {}
    // The records of the run in flight, copied from the list when it started,
    // and the one being sent.
    property var runRecords: []
    property int submitIndex: 0
    property bool autoSubmit: false
    property bool autoDelete: false
    property bool submitting: false
    // Set by "Cancel": the run ends after the record in flight.
    property bool cancelRequested: false
    property bool isPublic: false
    // The records of this run that failed: { label, error, serviceUrl }.
    property var runFailures: []
    // A refused token is renewed once for each run the user starts.
    property bool renewalAllowed: true
    property alias objectCache: xformFeatureService.objectCache
    property alias featureService: xformFeatureService
    property alias progressPanel: progressPanel

    function submitDatabase() {
        renewalAllowed = true;
        if (isPublic)
            submitStart();
        else
            app.portal.signInAction(qsTr("Please sign in to send surveys"), submitStart);
    }

    function submitStart() {
        submitting = true;
        cancelRequested = false;
        runFailures = [];
        progressPanel.open();
        refreshList();
        runRecords = outboxRecords();
        submitIndex = 0;
        if (runRecords.length <= 0) {
            submitComplete();
            return;
        }
        submitCurrent();
    }

    // The rows as plain values: a row of the list model is a view of its
    // place in the list, which the next read of the list fills anew.
    function outboxRecords() {
        var records = [];
        for (var i = 0; i < xformsDatabase.count; i++) {
            var row = xformsDatabase.get(i);
            records.push({ "rowid": row.rowid, "name": row.name, "path": row.path, "snippet": row.snippet,
                           "feature": row.feature });
        }
        return records;
    }

    function submitCurrent() {
        if (submitIndex >= runRecords.length)
            return;
        submitData(runRecords[submitIndex]);
    }

    function submitNext() {
        submitIndex++;
        if (submitIndex >= runRecords.length || cancelRequested)
            submitComplete();
        else
            submitCurrent();
    }

    function submitComplete() {
        submitting = false;
        runRecords = [];
        progressPanel.close();
        refreshList();
        failureNotice.report(runFailures, renewalAllowed && !isPublic);
    }

    function submitData(row) {
        console.log("submitData: rowid:", row.rowid, "name:", row.name);
        xformFeatureService.setRow(row);
        if (xformFeatureService.isReady(row.path))
            xformFeatureService.serviceReady();
        else
            getServiceInfo(row.path);
    }

    // The survey's service: the portal's related service of its item, else
    // the form's submission action, else the ".info" file's service URL.
    function getServiceInfo(storedPath) {
        var surveyPath = Helper.resolveSurveyPath(storedPath, app.surveysFolder) || storedPath;
        var fileInfo = Velkit.fileInfo(surveyPath);
        var itemInfo = fileInfo.folder.readJsonFile(fileInfo.baseName + ".itemInfo");
        progressPanel.title = qsTr("Getting service information");

        function surveyFilesUrl() {
            var url = getSubmissionUrl(surveyPath);
            if (url > "")
                return url;
            var info = fileInfo.folder.readJsonFile(fileInfo.baseName + ".info");
            return info.serviceInfo && info.serviceInfo.url ? info.serviceInfo.url : "";
        }

        function setFeatureServiceUrl(url) {
            url = OutboxService.serviceUrl(url, app.portal.ssl);
            console.log("setFeatureServiceUrl:", url);
            if (!url) {
                xformFeatureService.failed({ "code": -300, "description": "No feature service URL" });
                return;
            }
            xformFeatureService.surveyPath = storedPath;
            if (xformFeatureService.featureServiceUrl === url)
                xformFeatureService.loadService();
            else
                xformFeatureService.featureServiceUrl = url;
        }

        if (itemInfo.id > "" && itemInfo.type === "Form") {
            survey2ServiceRequest.requestUrl(itemInfo.id, function (url) {
                console.log("Survey2Service url:", url);
                setFeatureServiceUrl(url > "" ? url : surveyFilesUrl());
            });
        } else {
            setFeatureServiceUrl(surveyFilesUrl());
        }
    }

    function getSubmissionUrl(surveyPath) {
        var json = Velkit.xmlToJson(Velkit.userHomeFolder.readTextFile(surveyPath));
        var submission = json && json.head && json.head.model && json.head.model.submission
                ? json.head.model.submission : {};
        console.log("submission:", JSON.stringify(submission, undefined, 2));
        return submission["@action"];
    }

    function deleteSubmitted() {
        if (autoDelete)
            xformsDatabase.deleteSurveys(xformsDatabase.statusSubmitted, surveyPath);
    }

    statusFilter: xformsDatabase.statusComplete
    statusFilter2: xformsDatabase.statusSubmitError
    title: qsTr("%1 Outbox").arg(surveyTitle)

    listActionButton {
        text: qsTr("Send Surveys")
        visible: Velkit.network.isOnline && xformsDatabase.count > 0 && !submitting
        onClicked: submitDatabase()
    }

    backButton.onClicked: deleteSubmitted()

    Component.onCompleted: {
        if (autoSubmit)
            submitTimer.start();
    }

    Component.onDestruction: deleteSubmitted()

    Timer {
        id: submitTimer

        interval: 1
        repeat: false
        onTriggered: page.submitDatabase()
    }

    XFormFeatureService {
        id: xformFeatureService

        property string surveyPath
        property var rowId
        property string rowLabel
        property var rowFeature

        function isReady(path) {
            return surveyPath === path && featureServiceUrl > "" && ready;
        }

        function setRow(row) {
            rowId = row.rowid;
            rowLabel = row.snippet > "" ? row.snippet : "";
            rowFeature = row.feature;
        }

        portal: app.portal
        requestTimeout: app.settings ? app.settings.numberValue("featureServiceTimeout", 60000) : 60000

        onServiceReady: {
            if (!page.submitting)
                return;
            console.log("Sending row:", rowId);
            console.debug(recordLog, "Sending row:", rowId, rowLabel);
            progressPanel.title = qsTr("Sending %1").arg(rowLabel);
            addFeatureData(rowFeature);
        }

        // Written into the record before each request, so what the service
        // confirmed survives any end of the run.
        onSendStateChanged: page.xformsDatabase.updateFeature(rowId, JSON.stringify(sendState))

        onAdded: {
            page.xformsDatabase.updateStatus(rowId, page.xformsDatabase.statusSubmitted,
                                             OutboxService.statusText(addResult));
            page.submitNext();
        }

        onFailed: {
            if (!page.submitting)
                return;
            console.log("Feature service error:", JSON.stringify(error, undefined, 2));
            page.xformsDatabase.updateStatus(rowId, page.xformsDatabase.statusSubmitError, JSON.stringify(error));
            page.runFailures.push({ label: rowLabel, error: error, serviceUrl: String(featureServiceUrl) });
            page.submitNext();
        }
    }

    PortalRequest {
        id: survey2ServiceRequest

        property var callback

        function requestUrl(itemId, callback) {
            survey2ServiceRequest.callback = callback;
            url = app.portal.restUrl + "/content/items/" + itemId + "/relatedItems";
            sendRequest({ "direction": "forward", "relationshipType": "Survey2Service" });
        }

        portal: app.portal
        idleTimeout: xformFeatureService.requestTimeout

        onSuccess: callback(response && response.relatedItems && response.relatedItems.length > 0
                            ? response.relatedItems[0].url : undefined)
        // A portal that refuses the token would refuse the service too: the
        // record fails with the portal's reason, not with a missing address.
        onFailed: {
            if (FailureText.isTokenRefused(error))
                xformFeatureService.failed(error);
            else
                callback(undefined);
        }
    }

    // Takes every click while a run is in progress.
    Rectangle {
        parent: app
        anchors.fill: parent
        color: "#40000000"
        visible: page.submitting
        z: 99998

        MouseArea {
            anchors.fill: parent
        }
    }

    SendFailureNotice {
        id: failureNotice

        objectName: "sendFailureNotice"
        parent: app
        portal: app.portal

        onRetry: {
            page.renewalAllowed = false;
            page.submitStart();
        }
    }

    ProgressPanel {
        id: progressPanel

        parent: app
        z: 99999
        message: xformFeatureService.progressMessage
        progressBar.value: xformFeatureService.progress
        progressBar.visible: xformFeatureService.progress > 0

        ConfirmButton {
            objectName: "cancelButton"
            anchors {
                horizontalCenter: parent.horizontalCenter
                bottom: parent.bottom
                bottomMargin: 20 * Velkit.displayScaleFactor
            }
            visible: page.submitting
            enabled: !page.cancelRequested
            text: qsTr("Cancel")
            onClicked: page.cancelRequested = true
        }
    }
}
