import QtQuick 2.3
import QtQuick.Controls 1.2
import Terrix.Velkit 1.0

import "../XForms"

// The form view of the survey view, with what the view does with the record:
// preparing the ready form, validating, completing and saving it in the
// surveys database.
XForm {
    id: xform

    property var view
    property var formItem
    property Menu actionsMenu

    readonly property var database: view.xformsDatabase
    // The record as it stood once the form was ready and had set its
    // defaults; empty until then.
    property string readyInstance

    source: Velkit.resolvedPathUrl(view.surveyPath)
    popoverStackView: mainStackView
    positionSourceManager: app.positionSourceManager
    reviewMode: view.reviewMode
    mapSettings.libraryPath: app.mapLibraryPaths
    style.textScaleFactor: app.textScaleFactor
    style.fontFamily: app.fontFamily
    visible: false

    function onReady() {
        view.favoriteData = database.getFavorite(sourceInfo.filePath);
        enumerateLanguages(function (language, languageText) {
            var item = languageItem.createObject(actionsMenu, { language: language, text: languageText });
            actionsMenu.insertItem(actionsMenu.items.length, item);
        });
        if (reviewMode) {
            initializeValues(view.rowData);
        } else {
            if (view.initialPosition)
                setPosition(view.initialPosition);
            if (view.initialValues)
                setValues(undefined, view.initialValues);
        }
        // Controls set their defaults as they settle: the record is noted once
        // they have.
        Qt.callLater(function () {
            readyInstance = JSON.stringify(formData.instance);
        });
    }

    // Nothing was answered or changed since the form was ready: closing it
    // loses nothing.
    function isUnchanged() {
        return readyInstance !== "" && JSON.stringify(formData.instance) === readyInstance;
    }

    function closeSurvey() {
        view.Stack.view.pop();
    }

    function submitSurvey() {
        view.Stack.view.submitSurveys(view.surveyPath, true, view.surveyInfo.isPublic);
    }

    function collectNew() {
        view.Stack.view.restartSurvey();
    }

    // False when the database refused the record, which stays open.
    function saveDraft() {
        if (!save(database.statusDraft))
            return false;
        closeSurvey();
        return true;
    }

    function saveValidate() {
        if (!formItem.formReady) {
            formItem.showNotLoaded();
            return;
        }
        finalize();
        var error = formData.validate();
        if (error)
            showValidationError(error);
        else
            saveCompleted();
    }

    // The message has the keyboard while it is shown: Enter and Escape close
    // it, and only then does the focus go to the question, so no key meant
    // for the message reaches the form beneath (its close button, its ✓).
    // A constraint's message comes up while the focus moves on from the
    // question (Tab): the message takes the focus again once that move is
    // done.
    function showValidationError(error) {
        var nodeset = error.field ? error.field.nodeset : error.nodeset;
        var controlNode = nodeset && controlNodes ? controlNodes[nodeset] : undefined;
        if (controlNode && controlNode.group)
            ensureItemVisible(controlNode.group);
        var confirmPanel = formItem.confirmPanel;
        confirmPanel.clear();
        confirmPanel.icon = "images/warning.png";
        confirmPanel.title = error.message;
        confirmPanel.button1Text = qsTr("Ok");
        confirmPanel.button2Text = "";
        var shown = true;
        confirmPanel.show(function () {
            shown = false;
            if (controlNode)
                focusTimer.setControlFocus(nodeset);
        });
        Qt.callLater(function () {
            if (shown && !confirmPanel.activeFocus && !confirmPanel.hasFocusInside())
                confirmPanel.forceActiveFocus();
        });
    }

    function saveCompleted() {
        function _closeSurvey() {
            if (save(database.statusComplete))
                closeSurvey();
        }

        function _submitSurvey() {
            if (save(database.statusComplete))
                submitSurvey();
        }

        var confirmPanel = formItem.confirmPanel;
        confirmPanel.clear();
        confirmPanel.icon = "images/survey-completed.png";
        confirmPanel.iconColor = "#a9d04d";
        confirmPanel.title = qsTr("Survey Completed");
        if (view.online) {
            confirmPanel.text = qsTr("Your device is <b>online</b>");
            confirmPanel.question = qsTr("Would you like to send the survey now?");
            confirmPanel.button1Text = qsTr("Send Later");
            confirmPanel.button2Text = qsTr("Send <b>Now</b>");
            confirmPanel.button3Text = qsTr("<b>Continue</b> this survey");
            confirmPanel.show(_closeSurvey, _submitSurvey, undefined);
            confirmPanel.verticalLayout = true;
        } else {
            confirmPanel.text = qsTr("Your device is <b>offline</b>");
            confirmPanel.informativeText = qsTr("The survey has been saved in the outbox.");
            confirmPanel.button1Text = qsTr("Ok");
            confirmPanel.button2Text = "";
            confirmPanel.show(_closeSurvey);
            confirmPanel.verticalLayout = false;
        }
    }

    // Writes the record; false when the database refused it, which the
    // confirmation panel then shows while the form stays open with its
    // answers. A sent record opened again is stored as a new record: the sent
    // row stays as it was sent.
    function save(status, statusText) {
        return writeRow(status, statusText) !== null;
    }

    // Writes the record as a draft without leaving the form, as at a logout
    // that may yet be cancelled: the form is bound to the draft's row from
    // then on, so a later save (another draft, or the completed record)
    // rewrites that row instead of adding a second one, and its answers
    // count as kept until they change. False when the database refused it.
    function keepDraft() {
        var row = writeRow(database.statusDraft);
        if (!row)
            return false;
        view.rowid = row.rowid;
        view.rowStatus = row.status;
        readyInstance = JSON.stringify(formData.instance);
        return true;
    }

    // The row written (with its rowid), or null when the database refused it.
    function writeRow(status, statusText) {
        if (!formItem.formReady) {
            formItem.showNotLoaded();
            return null;
        }
        finalize();
        var row = {
            name: name,
            path: sourceInfo.filePath,
            data: formData.instance,
            feature: JSON.stringify(formData.toFeatureData()),
            snippet: formData.snippet(),
            status: status,
            statusText: statusText,
            favorite: view.newFavorite
        };
        var asNew = view.rowid === null || view.rowid === undefined || view.rowStatus === database.statusSubmitted;
        try {
            if (asNew) {
                database.addRow(row);
            } else {
                row.rowid = view.rowid;
                database.updateRow(row);
            }
        } catch (e) {
            console.error("Survey not saved:", e.message);
            var confirmPanel = formItem.confirmPanel;
            confirmPanel.clear();
            confirmPanel.icon = "images/warning.png";
            confirmPanel.title = qsTr("The survey could not be saved");
            confirmPanel.text = String(e.message);
            confirmPanel.button1Text = qsTr("Ok");
            confirmPanel.button2Text = "";
            confirmPanel.show();
            return null;
        }
        return row;
    }

    function printSend() {
        if (!formItem.formReady) {
            formItem.showNotLoaded();
            return;
        }
        finalize();
        var error = formData.validate();
        if (error) {
            showValidationError(error);
            return;
        }
        if (view.printPage)
            view.Stack.view.push({ item: view.printPage, properties: { xform: xform } });
    }

    onStatusChanged: {
        if (status === statusReady)
            onReady();
    }

    onCloseAction: {
        forceActiveFocus();
        formItem.confirmClose();
    }

    onValidationError: showValidationError(error)

    Component {
        id: languageItem

        MenuItem {
            property string language

            checkable: true
            checked: language === xform.language

            onTriggered: xform.language = language
        }
    }

    Timer {
        id: focusTimer

        property var nodeset

        function setControlFocus(nodeset) {
            focusTimer.nodeset = nodeset;
            restart();
        }

        interval: 2
        repeat: false

        onTriggered: xform.setControlFocus(nodeset)
    }
}
