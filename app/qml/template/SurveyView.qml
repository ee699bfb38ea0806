import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Layouts 1.1
import QtPositioning 5.3
import Terrix.Velkit 1.0

import "../Controls"
import "LinkParameters.js" as LinkParameters

// The page in which one survey's form is filled in: a new record, or a row of
// the surveys database opened again. The form is built a moment after the
// page shows ("Loading Survey" covers it until then); the record ends
// discarded, saved as a draft, saved as complete, or saved as complete and
// handed to the outbox.
Rectangle {
    id: page

    property alias surveyPath: surveyInfo.path
    // The form view (an XForm), set by the form page once it is made.
    property Item xform: null
    property var xformsDatabase: app.surveysModel
    property var rowid: null
    property var rowData
    // The status of the row being edited: a sent record is saved as a new one.
    property var rowStatus: null
    property var parameters: null
    property var initialPosition: null
    property var initialValues: null
    property var favoriteData: null
    property bool isCurrentFavorite: false
    property bool newFavorite: false
    property bool reviewMode: !!(rowid && rowData)
    property var surveyInfoPage: null
    property bool asynchronous: false
    // The print page, pushed above the view by the print button.
    property Component printPage: SurveyPrintPage {}
    readonly property alias surveyInfo: surveyInfo
    // Whether the device is online; the completion offer reads it once.
    property bool online: Velkit.network.isOnline

    color: app.formBackgroundColor

    // Link parameters come from outside: the log names their keys only.
    function initializeParameters() {
        console.log("Survey parameters:", JSON.stringify(Object.keys(parameters), undefined, 2));

        var values = LinkParameters.fieldValues(parameters);
        initialValues = Object.keys(values).length > 0 ? values : null;
        console.log("initialValues:", JSON.stringify(initialValues ? Object.keys(initialValues) : null, undefined, 2));

        var center = LinkParameters.center(parameters);
        if (center)
            initialPosition = QtPositioning.coordinate(center.latitude, center.longitude);
    }

    Component.onCompleted: {
        if (parameters)
            initializeParameters();
        beginTimer.start();
    }

    SurveyInfo {
        id: surveyInfo
    }

    Timer {
        id: beginTimer

        interval: 250
        repeat: false

        onTriggered: {
            console.time("Survey Load");
            // Named by file, not by type, so the form engine's types are
            // resolved when a survey opens, not when the application root
            // loads: a form engine that cannot load fails this page, not the
            // program's start.
            formLoader.setSource("SurveyForm.qml", { "view": page });
        }
    }

    Loader {
        id: formLoader

        objectName: "formLoader"
        anchors.fill: parent
        asynchronous: page.asynchronous

        onLoaded: {
            page.xform.visible = true;
            console.timeEnd("Survey Load");
        }
    }

    Loader {
        anchors.fill: parent
        asynchronous: true

        BusyPanel {
            objectName: "loadingPanel"
            text: qsTr("Loading Survey")
            visible: formLoader.status !== Loader.Ready && formLoader.status !== Loader.Error
        }
    }

    // The form page itself could not be made (a part of the form engine is
    // missing): said on the page, which the back key still closes.
    AppText {
        objectName: "formErrorText"
        anchors.centerIn: parent
        width: parent.width * 0.8
        visible: formLoader.status === Loader.Error
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("This survey's form cannot be shown.")
    }
}
