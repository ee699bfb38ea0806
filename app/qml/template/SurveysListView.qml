import QtQuick 2.9
import Terrix.Velkit 1.0
import Terrix.Velkit.Controls 1.0

import "../Controls"

// The records of the database's last refresh, one row each: status icon,
// snippet, time of the last save, favourite star and delete button.
ListView {
    id: listView

    property var xformsDatabase: app.surveysModel
    property var currentSurvey: currentIndex >= 0 ? model.get(currentIndex) : null
    property bool debug: false
    property bool showDelete: true
    // The page whose survey the list shows; read again after a deletion.
    property string surveyPath

    signal clicked(var survey)
    signal deleted(var survey)

    // The record of a row, copied: the page reads its records again (which
    // empties the rows handed out before) whenever it comes back on top, and
    // a question about the record may still be open then.
    function recordAt(index) {
        return JSON.parse(JSON.stringify(model.get(index)));
    }

    function confirmDelete(survey) {
        deletePanel.survey = survey;
        deletePanel.clear();
        deletePanel.icon = "images/warning.png";
        deletePanel.title = qsTr("Delete");
        deletePanel.text = qsTr("This action will delete the selected survey");
        deletePanel.question = qsTr("Are you sure you want to delete the survey?");
        deletePanel.show(deleteSurvey);
    }

    function deleteSurvey() {
        var survey = deletePanel.survey;
        console.log("delete rowid", survey.rowid);
        xformsDatabase.deleteSurvey(survey.rowid);
        xformsDatabase.refresh(surveyPath);
        deleted(survey);
    }

    model: xformsDatabase
    spacing: 5
    clip: true

    delegate: Rectangle {
        id: row

        readonly property real iconSize: 40 * Velkit.displayScaleFactor

        function statusIcon(status) {
            if (status === xformsDatabase.statusDraft)
                return "images/clipboard-draft.png";
            if (status === xformsDatabase.statusComplete)
                return "images/clipboard-ok.png";
            if (status === xformsDatabase.statusSubmitted)
                return "images/cloud-ok.png";
            if (status === xformsDatabase.statusSubmitError)
                return "images/cloud-error.png";
            return "";
        }

        objectName: "surveyRow" + index
        width: ListView.view.width
        height: content.height + content.anchors.margins * 2
        radius: 4
        border.width: 1
        border.color: "#30000000"
        color: mouseArea.containsMouse ? "#40000000" : "#08000000"

        MouseArea {
            id: mouseArea

            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                listView.currentIndex = index;
                listView.clicked(listView.recordAt(index));
            }
        }

        Row {
            id: content

            anchors {
                left: parent.left
                right: parent.right
                top: parent.top
                margins: 2
            }
            spacing: 2

            AppText {
                width: 25 * Velkit.displayScaleFactor
                visible: listView.debug
                horizontalAlignment: Text.AlignRight
                color: app.textColor
                text: model.rowid
            }

            Image {
                objectName: "statusImage"
                width: row.iconSize
                height: width
                fillMode: Image.PreserveAspectFit
                source: row.statusIcon(model.status)
            }

            Column {
                width: content.width - row.iconSize * (1 + (favoriteImage.visible ? 1 : 0) + (deleteButton.visible ? 1 : 0))
                       - (listView.debug ? 25 * Velkit.displayScaleFactor : 0) - content.spacing * 4
                spacing: 3 * Velkit.displayScaleFactor

                AppText {
                    width: parent.width
                    font.bold: true
                    font.pointSize: 14
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    color: app.textColor
                    text: model.snippet ? model.snippet : ""
                }

                AppText {
                    width: parent.width
                    font.pointSize: 14
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    color: app.textColor
                    text: model.updated ? new Date(model.updated + "Z").toLocaleString(Qt.locale(), Locale.ShortFormat) : ""
                }
            }

            Image {
                id: favoriteImage

                objectName: "favoriteImage"
                width: row.iconSize
                height: width
                visible: model.favorite > 0
                source: "images/favorite.png"
            }

            ImageButton {
                id: deleteButton

                objectName: "deleteButton"
                width: row.iconSize
                height: width
                visible: listView.showDelete
                activeFocusOnTab: true
                source: "images/trash_bin.png"
                onClicked: {
                    listView.currentIndex = index;
                    listView.confirmDelete(listView.recordAt(index));
                }
            }
        }
    }

    ConfirmPanel {
        id: deletePanel

        property var survey

        objectName: "deletePanel"
        parent: app
    }
}
