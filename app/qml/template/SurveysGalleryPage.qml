import QtQuick 2.3
import QtQuick.Controls 1.2
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

import "LinkParameters.js" as LinkParameters
import "../Controls"

// The home page: the surveys of the surveys folder, and the menu to the
// download page, sign-in, settings and about. It never opens a survey itself:
// it emits selected and the root pushes the page. A link opens only a survey
// already on the device, matched by its item id; it is never downloaded on
// the link's word.
Page {
    id: page

    property string missingItemId
    // The stack view that holds this page.
    readonly property var stackView: Stack.view

    signal selected(string surveyPath, bool pressAndHold, int indicator, var parameters)

    function showSignInOrDownloadPage() {
        portal.signInAction(qsTr("Please sign in to download surveys"), showDownloadPage);
    }

    function showDownloadPage() {
        page.stackView.push({ item: downloadSurveysPage });
    }

    // A survey's folder is named after its portal item; the form lies in it
    // or in its sub-folder "vexainfo".
    function surveyItemId(formPath) {
        var parts = String(formPath).split("/");
        var folderName = parts[parts.length - 2];
        return folderName === "vexainfo" ? parts[parts.length - 3] : folderName;
    }

    // The form of the survey whose item id the parameters name, compared
    // exactly; null when none is on the device, undefined without an id.
    function findSurvey(parameters) {
        var itemId = LinkParameters.valueOf(parameters, "itemId");
        if (!itemId)
            return undefined;

        console.log("Searching for the survey a link names, item id of", itemId.length, "characters");
        var forms = surveysFolder.forms;
        for (var i = 0; i < forms.length; i++) {
            if (surveyItemId(forms[i]) === itemId)
                return surveysFolder.filePath(forms[i]);
        }
        return null;
    }

    function checkOpenParameters() {
        var parameters = app.openParameters;
        if (!parameters)
            return;

        // Cleared first, so the change this sets off finds nothing to do.
        var surveyPath = findSurvey(parameters);
        missingItemId = surveyPath === null ? LinkParameters.valueOf(parameters, "itemId") : "";
        app.openParameters = null;
        if (!surveyPath)
            return;

        // Later, not inside a change of the stack that may be under way.
        Qt.callLater(function () {
            page.selected(surveyPath, true, -1, parameters);
        });
    }

    function baseName(path) {
        var name = String(path).split("/").pop();
        return name.replace(/\.xml$/i, "");
    }

    title: qsTr("My Surveys")
    backButton.visible: false

    actionButton {
        visible: true
        menu: Menu {
            MenuItem {
                text: qsTr("Download Surveys")
                iconSource: "images/cloud-download.png"
                visible: Velkit.network.isOnline
                onTriggered: page.showSignInOrDownloadPage()
            }

            MenuItem {
                text: qsTr("Settings")
                iconSource: "images/gear.png"
                onTriggered: page.stackView.push({ item: settingsPage })
            }

            MenuItem {
                text: portal.signedIn ? qsTr("Sign out %1").arg(portal.user && portal.user.fullName ? portal.user.fullName : "")
                                      : qsTr("Sign in")
                iconSource: "images/user.png"
                visible: portal.signedIn || Velkit.network.isOnline
                onTriggered: {
                    if (portal.signedIn)
                        portal.signOut();
                    else
                        portal.signIn(undefined, true);
                }
            }

            MenuItem {
                text: qsTr("About")
                iconSource: "images/info.png"
                onTriggered: page.stackView.push({ item: aboutPage })
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 5 * Velkit.displayScaleFactor

        ListView {
            id: surveysList

            objectName: "surveysList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: count > 0
            clip: true
            model: surveysFolder.forms

            delegate: Rectangle {
                objectName: "surveyRow"
                width: surveysList.width
                height: 50 * Velkit.displayScaleFactor
                color: rowMouseArea.pressed ? "#20000000" : "transparent"

                AppText {
                    anchors {
                        left: parent.left
                        right: parent.right
                        verticalCenter: parent.verticalCenter
                        margins: 10 * Velkit.displayScaleFactor
                    }
                    text: page.baseName(modelData)
                    color: app.textColor
                    font.pointSize: 16
                    elide: Text.ElideRight
                }

                Rectangle {
                    anchors {
                        left: parent.left
                        right: parent.right
                        bottom: parent.bottom
                    }
                    height: 1
                    color: "#40000000"
                }

                MouseArea {
                    id: rowMouseArea

                    anchors.fill: parent
                    onClicked: page.selected(surveysFolder.filePath(modelData), false, -1, null)
                    onPressAndHold: page.selected(surveysFolder.filePath(modelData), true, -1, null)
                }
            }
        }

        ColumnLayout {
            objectName: "emptyState"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: surveysList.count === 0 && !app.openParameters
            spacing: 20 * Velkit.displayScaleFactor

            Item {
                Layout.fillHeight: true
            }

            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                textFormat: Text.RichText
                color: app.textColor
                font.pointSize: 20
                text: qsTr("No surveys on device")
            }

            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                textFormat: Text.RichText
                color: app.textColor
                font.pointSize: 20
                visible: !Velkit.network.isOnline
                text: qsTr("Please connect to a network to download surveys")
            }

            ConfirmButton {
                Layout.alignment: Qt.AlignHCenter
                visible: Velkit.network.isOnline
                text: qsTr("Get Surveys")
                onClicked: page.showSignInOrDownloadPage()
            }

            Item {
                Layout.fillHeight: true
            }
        }

        // A link named a survey that is not on this device.
        AppText {
            objectName: "missingSurveyText"
            // The item id comes from a link: shown as text, never as markup.
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.margins: 5 * Velkit.displayScaleFactor
            visible: page.missingItemId > ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            color: app.textColor
            font.pointSize: 15
            text: qsTr("The survey %1 named by the link is not on this device. Download it first, then open the link again.").arg(page.missingItemId)
        }
    }

    Connections {
        target: app

        function onOpenParametersChanged() {
            page.checkOpenParameters();
        }
    }

    Connections {
        target: surveysFolder

        function onFormsChanged() {
            page.checkOpenParameters();
        }
    }

    Component {
        id: aboutPage

        AboutPage {
        }
    }

    Component {
        id: settingsPage

        SettingsPage {
        }
    }
}
