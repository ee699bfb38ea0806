import QtQuick 2.9
import Terrix.Velkit 1.0

import "../XForms/storage"
import "../Portal"
import "../Portal/FailureText.js" as FailureText
import "../XForms/storage/SurveyHelper.js" as Helper
import "OutboxService.js" as OutboxService
import "SendFailure.js" as SendFailure

// The outbox of one survey: its Complete and SubmitError records, sent one
// after another to the survey's feature service. Each record ends Submitted
// ("objectId=N globalId={…}") or SubmitError (the error as compact JSON); a
// record leaves the outbox only when the service confirmed all of it. What a
// send achieved is written into the record before and during its send, so a
// run broken off (or a program killed) never stores a record twice; a record
// whose send state or status cannot be written (a full disk) fails without a
// request. A lost network or an unwritable store ends the run at the first
// record that meets it, as every later one would; "Cancel" ends it at once,
// giving the record in flight up with its request. At the end of a run the
// records that failed are explained over the page, with what to do
// (SendFailureNotice).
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
    property bool isPublic: false
    // The records of this run that failed: { label, error, serviceUrl }.
    property var runFailures: []
    // Records of this run that were not sent: the failed ones and, when the
    // run stopped early, those it did not reach.
    property int runUnsent: 0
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
        runFailures = [];
        runUnsent = 0;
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

    // The next record starts from the event loop: records that fail at once
    // (a full disk) do not nest one call deeper each.
    function submitNext() {
        submitIndex++;
        if (submitIndex >= runRecords.length)
            submitComplete();
        else
            nextTimer.start();
    }

    function submitComplete() {
        nextTimer.stop();
        submitting = false;
        runRecords = [];
        progressPanel.close();
        refreshList();
        failureNotice.report(runFailures, renewalAllowed && !isPublic, runUnsent);
    }

    // Ends the run before the records after the one in flight.
    function stopRun() {
        runUnsent += Math.max(0, runRecords.length - submitIndex - 1);
        submitComplete();
    }

    // "Cancel": the record in flight is given up with its request and stays
    // in the outbox as it was.
    function cancelRun() {
        if (!submitting)
            return;
        abandonRecord();
        runUnsent++;
        stopRun();
    }

    function abandonRecord() {
        xformFeatureService.cancel();
        if (survey2ServiceRequest.readyState > NetworkRequest.ReadyStateInitialized
                && survey2ServiceRequest.readyState < NetworkRequest.ReadyStateComplete)
            survey2ServiceRequest.abort();
    }

    // Writes the record's status; false, with the failure noted, when it
    // cannot be written.
    function writeStatus(rowid, status, statusText, label) {
        try {
            xformsDatabase.updateStatus(rowid, status, statusText);
            return true;
        } catch (e) {
            var reason = e && e.message ? e.message : String(e);
            console.error("Record status not stored:", rowid, reason);
            noteFailure(label, { "code": -110, "description": "The record's status could not be saved: %1".arg(reason) });
            return false;
        }
    }

    function noteFailure(label, error) {
        runFailures.push({ label: label, error: error, serviceUrl: String(xformFeatureService.featureServiceUrl) });
        runUnsent++;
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
            if (!page.submitting)
                return;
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

    Timer {
        id: nextTimer

        interval: 0
        repeat: false
        onTriggered: {
            if (page.submitting)
                page.submitCurrent();
        }
    }

    // A network that goes ends the run at once: the request in flight could
    // only wait for its timeout.
    Connections {
        target: Velkit.network

        function onOnlineStateChanged(online) {
            if (online || !page.submitting)
                return;
            console.log("Network offline: the send stops");
            page.abandonRecord();
            page.noteFailure(xformFeatureService.rowLabel, SendFailure.offlineError());
            page.stopRun();
        }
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
        // confirmed survives any end of the run; a state that cannot be
        // written fails the record before its request.
        storeState: function (sendState) {
            page.xformsDatabase.updateFeature(rowId, JSON.stringify(sendState));
        }

        onAdded: {
            if (!page.submitting)
                return;
            if (page.writeStatus(rowId, page.xformsDatabase.statusSubmitted, OutboxService.statusText(addResult), rowLabel))
                page.submitNext();
            else
                page.stopRun();
        }

        onFailed: {
            if (!page.submitting)
                return;
            console.log("Feature service error:", JSON.stringify(error, undefined, 2));
            var stored = page.writeStatus(rowId, page.xformsDatabase.statusSubmitError, JSON.stringify(error), rowLabel);
            if (stored)
                page.noteFailure(rowLabel, error);
            if (!stored || SendFailure.endsRun(error))
                page.stopRun();
            else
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
            text: qsTr("Cancel")
            onClicked: page.cancelRun()
        }
    }
}
