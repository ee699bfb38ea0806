import QtQuick 2.5
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.1
import Terrix.Velkit 1.0

import "../Controls"
import "../XForms/storage/SurveyHelper.js" as Helper
import "LinkParameters.js" as LinkParameters
import "ItemNames.js" as ItemNames

// The home page: the surveys of the surveys folder as a grid of tiles with
// their record badges, and the menu to the download page, sign-in, settings
// and about. It never opens a survey itself: it emits selected and the root
// pushes the page. A link that names a survey on the device opens it as a new
// record; otherwise the open parameters panel fetches it from the portal.
Page {
    id: page

    // The stack view that holds this page.
    readonly property var stackView: Stack.view
    property bool isOnline: Velkit.network.isOnline
    // The outbox page or download under way; a link waits until it ends.
    property var heldBy: null

    signal selected(string surveyPath, bool pressAndHold, int indicator, var parameters)

    function showSignInOrDownloadPage() {
        portal.signInAction(qsTr("Please sign in to download surveys"), showDownloadPage);
    }

    function showDownloadPage() {
        page.stackView.push({ item: downloadSurveysPage });
    }

    function selectCurrent(pressAndHold, indicator) {
        var survey = galleryView.currentSurvey;
        if (!survey)
            return;
        page.selected(surveysFolder.filePath(survey), pressAndHold, indicator, null);
    }

    // The first row whose item id is the parameters' one, compared exactly;
    // null when none matches; undefined when the parameters carry no id.
    function findSurveyItem(parameters) {
        var itemId = Helper.getPropertyValue(parameters, "itemId");
        if (Helper.isEmpty(itemId))
            return undefined;
        itemId = String(itemId);

        console.log("Searching for survey itemId:", ItemNames.isValidItemId(itemId) ? itemId : "(not an item id)");
        for (var i = 0; i < surveysModel.count; i++) {
            var item = galleryView.getSurveyItem(i);
            if (item && item.itemId === itemId)
                return item;
        }
        return null;
    }

    // A page of the stack that sends the outbox, or a survey download under
    // way (the panel's or the download page's); null when there is none.
    function runningOperation() {
        if (openParametersPanel.downloading)
            return openParametersPanel;
        var stack = page.stackView;
        for (var i = 0; stack && i < stack.depth; i++) {
            var item = stack.get(i, false);
            if (!item)
                continue;
            if (item.submitting === true)
                return item;
            if (item.downloading === true)
                return item;
        }
        return null;
    }

    function holdUntilDone(operation) {
        if (heldBy === operation)
            return;
        releaseHold();
        heldBy = operation;
        var signal = operation.submittingChanged || operation.downloadingChanged;
        signal.connect(page.operationStateChanged);
        console.log("Link waits for the running operation");
    }

    // The page held by may be gone already: its signals with it.
    function releaseHold() {
        if (!heldBy)
            return;
        var signal = heldBy.submittingChanged || heldBy.downloadingChanged;
        if (signal)
            signal.disconnect(page.operationStateChanged);
        heldBy = null;
    }

    // Acted on once the operation's own handler has finished its work.
    function operationStateChanged() {
        Qt.callLater(page.operationChanged);
    }

    function operationChanged() {
        if (!heldBy)
            return;
        if (heldBy.submitting === true || heldBy.downloading === true) {
            if (heldBy === openParametersPanel || stackHolds(heldBy))
                return;
        }
        releaseHold();
        checkOpenParameters();
    }

    function stackHolds(item) {
        var stack = page.stackView;
        for (var i = 0; stack && i < stack.depth; i++) {
            if (stack.get(i, false) === item)
                return true;
        }
        return false;
    }

    function checkOpenParameters() {
        console.log("Checking openParameters", JSON.stringify(app.openParameters ? LinkParameters.describe(app.openParameters) : null, undefined, 2));
        var parameters = app.openParameters;
        if (!parameters)
            return;

        var operation = runningOperation();
        if (operation) {
            holdUntilDone(operation);
            return;
        }

        var item = findSurveyItem(parameters);
        // Nothing can act on parameters without an item id: they would only
        // hide the empty state.
        if (item === undefined) {
            console.log("openParameters without itemId cleared");
            app.openParameters = null;
            return;
        }

        if (item) {
            // Cleared first, so the checks this sets off find nothing to do.
            app.openParameters = null;
            page.selected(surveysFolder.filePath(item.survey), true, -1, parameters);
            return;
        }

        openParametersPanel.enabled = true;
    }

    title: qsTr("My Surveys")
    backButton.visible: false

    actionButton {
        visible: true
        menu: Menu {
            MenuItem {
                text: qsTr("Download Surveys")
                iconSource: "images/cloud-download.png"
                visible: page.isOnline
                enabled: visible
                onTriggered: page.showSignInOrDownloadPage()
            }

            // The settings and about pages are pushed by their files: loaded
            // when first opened, not with the gallery before the first frame.
            MenuItem {
                text: qsTr("Settings")
                iconSource: "images/gear.png"
                onTriggered: page.stackView.push({ item: Qt.resolvedUrl("SettingsPage.qml") })
            }

            MenuItem {
                property bool noColorOverlay: portal.signedIn

                text: portal.signedIn ? qsTr("Sign out %1").arg(Helper.getPropertyValue(portal.user, "fullName", ""))
                                      : qsTr("Sign in")
                iconSource: portal.signedIn ? portal.userThumbnailUrl : "images/user.png"
                visible: portal.signedIn || page.isOnline
                enabled: visible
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
                onTriggered: page.stackView.push({ item: Qt.resolvedUrl("AboutPage.qml") })
            }
        }
    }

    contentItem: ColumnLayout {
        spacing: 5 * Velkit.displayScaleFactor

        ScrollView {
            objectName: "galleryScrollView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: surveysModel.count > 0

            SurveysGalleryView {
                id: galleryView

                objectName: "galleryView"
                model: surveysModel
                delegate: galleryDelegateComponent

                onClicked: page.selectCurrent(false, -1)
                onPressAndHold: page.selectCurrent(true, -1)
            }
        }

        ColumnLayout {
            objectName: "emptyState"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: surveysModel.count === 0 && !app.openParameters
            spacing: 20 * Velkit.displayScaleFactor

            Item {
                Layout.fillHeight: true
            }

            AppText {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                // Plain text: a rich text's size follows the width its
                // layout gives it, which makes the layout arrange again.
                textFormat: Text.PlainText
                color: app.textColor
                font.pointSize: 20
                text: qsTr("No surveys on device")
            }

            AppText {
                objectName: "offlineText"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                textFormat: Text.PlainText
                color: app.textColor
                font.pointSize: 20
                visible: !page.isOnline
                text: qsTr("Please connect to a network to download surveys")
            }

            ConfirmButton {
                objectName: "getSurveysButton"
                Layout.alignment: Qt.AlignHCenter
                visible: page.isOnline
                text: qsTr("Get Surveys")
                onClicked: page.showSignInOrDownloadPage()
            }

            Item {
                Layout.fillHeight: true
            }
        }

        OpenParametersPanel {
            id: openParametersPanel

            objectName: "openParametersPanel"
            Layout.fillWidth: true
            Layout.margins: 5 * Velkit.displayScaleFactor
            Layout.preferredHeight: implicitHeight
            progressPanel: galleryProgressPanel
            isOnline: page.isOnline

            onDownloaded: {
                surveysFolder.update();
                page.checkOpenParameters();
            }
        }
    }

    SurveysModel {
        id: surveysModel

        objectName: "surveysModel"
        formsFolder: surveysFolder

        onUpdated: page.checkOpenParameters()
    }

    Component {
        id: galleryDelegateComponent

        GalleryDelegate {
            id: tile

            objectName: "surveyTile"

            function indicatorClicked(indicator) {
                tile.view.currentIndex = index;
                page.selectCurrent(false, indicator);
            }

            Row {
                objectName: "badges"
                parent: tile.background
                anchors {
                    top: parent.top
                    topMargin: 2
                    right: parent.right
                    rightMargin: 2
                }
                spacing: 4

                CountIndicator {
                    objectName: "submitErrorBadge"
                    color: red
                    count: surveysDatabase.statusCount(path, surveysDatabase.statusSubmitError, surveysDatabase.changed)
                    onClicked: tile.indicatorClicked(0)
                }

                CountIndicator {
                    objectName: "draftBadge"
                    color: amber
                    count: surveysDatabase.statusCount(path, surveysDatabase.statusDraft, surveysDatabase.changed)
                    onClicked: tile.indicatorClicked(1)
                }

                CountIndicator {
                    objectName: "completeBadge"
                    color: green
                    count: surveysDatabase.statusCount(path, surveysDatabase.statusComplete, surveysDatabase.changed)
                    onClicked: tile.indicatorClicked(2)
                }
            }
        }
    }

    ProgressPanel {
        id: galleryProgressPanel

        objectName: "progressPanel"
        parent: app
        progressBar.visible: progressBar.value > 0
    }

    Connections {
        target: app

        function onOpenParametersChanged() {
            page.checkOpenParameters();
        }
    }

    // A page that held a link may leave the stack while it still runs (its
    // run broken off): the link need not wait for it any longer.
    Connections {
        target: page.heldBy && page.heldBy !== openParametersPanel ? page.stackView : null

        // Later, not inside the stack's own change: it cannot push then.
        function onDepthChanged() {
            Qt.callLater(page.operationChanged);
        }
    }
}
