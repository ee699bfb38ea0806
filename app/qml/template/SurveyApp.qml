import QtQuick 2.5
import QtQuick.Controls 1.2
import QtQuick.Window 2.2
import Terrix.Velkit 1.0

import "../XForms/location"
import "../XForms/storage"
import "../Portal"
import "../Controls"
import "Metrics"
import "LinkParameters.js" as LinkParameters

// The application root: the one object that lives for the whole run. It holds
// the look and the shared settings, the service objects (surveys folder and
// database, work folder, portal, position source, telemetry), the page stack
// with its rules for going back, the signed-in user's information and the
// parameters of the last link that opened the program. Every document created
// under it reaches these by their ids.
App {
    id: app

    property alias surveysFolder: surveysFolder
    property alias portal: portal
    property var userInfo

    // Pages pushed by their files, which the stack loads on their first push:
    // named by type here they were loaded with this file, and the form view
    // alone brings most of the program's QML, all before the first frame.
    readonly property string downloadSurveysPage: Qt.resolvedUrl("DownloadSurveysPage.qml")
    readonly property string surveyPage: Qt.resolvedUrl("SurveyInfoPage.qml")
    readonly property string surveyView: Qt.resolvedUrl("SurveyViewPage.qml")
    readonly property string submitSurveysPage: Qt.resolvedUrl("SubmitSurveysStackPage.qml")
    readonly property string portalSignInPage: Qt.resolvedUrl("PortalSignInStackPage.qml")
    readonly property string galleryPage: Qt.resolvedUrl("SurveysGalleryStackPage.qml")

    readonly property color textColor: app.info.propertyValue("textColor", "black")
    property color backgroundColor: app.info.propertyValue("backgroundColor", "lightgrey")
    property string backgroundImage: app.folder.fileUrl(app.info.propertyValue("backgroundTextureImage", "images/texture.jpg"))
    property string fontFamily: app.info.propertyValue("fontFamily", "")
    readonly property color titleBarTextColor: app.info.propertyValue("titleBarTextColor", "grey")
    readonly property color titleBarBackgroundColor: app.info.propertyValue("titleBarBackgroundColor", "white")
    readonly property real titleBarHeight: 40 * Velkit.displayScaleFactor
    readonly property color formBackgroundColor: app.info.propertyValue("formBackgroundColor", "#f7f8f8")

    property alias surveysModel: surveysDatabase
    property alias positionSourceManager: positionSourceManager
    property bool busy: false

    readonly property string kDefaultMapLibraryPath: "~/Terrix/My Surveys/Maps"
    property string mapLibraryPaths: app.settings.value("mapLibraryPaths", kDefaultMapLibraryPath)
    property real textScaleFactor: app.settings.value("textScaleFactor", 1)
    property int captureResolution: app.settings.numberValue("Camera/captureResolution", 0)

    property StackView activeStackView: mainStackView
    property int popoverStackDepth: 0
    property var openParameters: null
    property alias metrics: metrics
    property var objectCache: ({})
    // Set once finishStart() and prepareSurveysDatabase() have run.
    property bool started: false
    property bool surveysDatabaseReady: false

    readonly property string kGroupInfo: "Info"
    readonly property string kKeyUserInfo: kGroupInfo + "/user"

    // The back action: pops the active stack (or the form's own pages above
    // it), unless the page on top vetoes with canGoBack; at the bottom of a
    // stack it runs the page's closeAction. True when it did something.
    function goBack() {
        if (!activeStackView) {
            console.log("goBack: No stackView");
            return false;
        }

        var stackView = activeStackView;
        var popover = activeStackView.popoverStackView;
        if (popover && popover.depth > popoverStackDepth)
            stackView = popover;

        var item = stackView.currentItem;
        if (stackView.depth <= 1) {
            var closeAction = item ? item.closeAction : undefined;
            console.log("goBack: At top of stackView closeAction:", typeof closeAction);
            if (typeof closeAction !== "function")
                return false;
            item.closeAction();
            return true;
        }

        var canGoBack = item ? item.canGoBack : undefined;
        if (typeof canGoBack === "function")
            canGoBack = item.canGoBack();
        else if (typeof canGoBack !== "boolean")
            canGoBack = true;

        if (!canGoBack)
            return false;

        // The page uncovered may be the gallery, made now.
        prepareSurveysDatabase();
        stackView.pop();
        return true;
    }

    // The stored user information is kept only when it is a JSON object;
    // anything else gives an empty one. The log names the members only: the
    // values are personal data.
    function readUserInfo() {
        var info = null;
        try {
            info = JSON.parse(app.settings.value(kKeyUserInfo, ""));
        } catch (e) {
            info = null;
        }
        if (!info || typeof info !== "object" || Array.isArray(info))
            info = {};

        userInfo = info;
        console.log("read userInfo:", JSON.stringify(Object.keys(userInfo), undefined, 2));
    }

    function writeUserInfo() {
        if (!userInfo || typeof userInfo !== "object") {
            app.settings.remove(kKeyUserInfo);
            return;
        }

        var record = {
            email: userInfo.email,
            firstName: userInfo.firstName,
            fullName: userInfo.fullName,
            lastName: userInfo.lastName,
            username: userInfo.username
        };
        var text = JSON.stringify(record);
        console.log("write userInfo:", JSON.stringify(Object.keys(JSON.parse(text)), undefined, 2));
        app.settings.setValue(kKeyUserInfo, text);
    }

    function clearUserInfo() {
        userInfo = undefined;
        app.settings.remove(kKeyUserInfo);
    }

    // Start-up, in one place and in this order, each step relying on the one
    // before: user information, work folder, surveys folder, then the first
    // pages; after the first frame (finishStart) the database and its check,
    // then the silent sign-in. Nothing here depends on the order in which the
    // children's own completion handlers run.
    function start() {
        readUserInfo();
        // Made here, not on the folder's own completion, which may come later.
        workFolder.create();
        console.log("workFolder", workFolder.path);
        prepareSurveysFolder();
        mainStackView.showFirstPages();
        startFinisher.start();
    }

    // The local database lies in the surveys folder: the engine's offline
    // storage is moved there before the database is opened.
    function prepareSurveysFolder() {
        if (!surveysFolder.exists)
            surveysFolder.makeFolder();
        Velkit.offlineStoragePath = surveysFolder.path;
    }

    // Opens the database and checks its table, once: the first page that
    // needs it (the gallery) calls this before it is made, and the out-of-date
    // database dialog then shows over whatever page is on top.
    function prepareSurveysDatabase() {
        if (surveysDatabaseReady)
            return;
        surveysDatabaseReady = true;
        surveysDatabase.initialize();
        if (!surveysModel.validateSchema()) {
            invalidSchemaDialog.active = true;
            invalidSchemaDialog.item.open();
        }
    }

    // What the first frame does not show: the database (Qt Sql) and the
    // silent sign-in (the secret store, a round trip over D-Bus), in that
    // order, so a sign-in that brings the gallery finds the database ready.
    function finishStart() {
        if (started)
            return;
        started = true;
        startFinisher.stop();
        prepareSurveysDatabase();
        // A sign-in made meanwhile needs no silent one, which would read the
        // portal's settings over it.
        if (!portal.signedIn)
            portal.autoSignIn();
    }

    // The program may end without a chance to ask (a termination signal, or
    // the session manager's request to save before a logout): an open
    // form's answers are kept as a draft, and the form stays open on it.
    // True when nothing was lost.
    function keepUnsavedRecords() {
        return unsavedRecordGuard.keepDrafts();
    }

    width: 800
    height: 532

    backButtonAction: mainStackView.depth == 1 ? App.BackButtonQuit : App.BackButtonSignal

    Component.onCompleted: start()

    onBackButtonClicked: goBack()

    // A link only hands its parameters on, as plain texts: nothing in them is
    // evaluated, and the gallery decides what to do with them. The start page
    // makes way first, so the gallery that acts on them is on top whatever
    // order the watchers of openParameters run in.
    onOpenUrl: {
        var parameters = LinkParameters.fromQuery(Velkit.urlInfo(url).queryParameters);
        console.log("onOpenUrl parameters:", JSON.stringify(LinkParameters.describe(parameters), undefined, 2));
        if (mainStackView.startPageShown())
            mainStackView.popToGallery();
        openParameters = parameters;
    }

    Metrics {
        id: metrics
    }

    FontManager {
    }

    StackView {
        id: mainStackView

        // The gallery, the first page of the stack, once it is made.
        property var galleryItem

        // The gallery stays at the bottom of the stack; the start page lies
        // over it until the user signs in or a link arrives. Under the start
        // page the gallery is made when it first shows, so the first frame
        // waits for the start page alone.
        function showFirstPages() {
            surveysFolder.update();
            if (surveysFolder.forms.length > 0 || openParameters) {
                // The gallery counts each survey's records from its first frame.
                prepareSurveysDatabase();
                push(galleryPage);
                return;
            }

            console.log("0 surveys: Opening startPage");
            push([galleryPage, startPage]);
        }

        // Removes the start page and anything above it, so the gallery shows.
        function popToGallery() {
            prepareSurveysDatabase();
            if (depth > 1)
                pop({ item: null, immediate: false });
        }

        function startPageShown() {
            for (var i = 1; i < depth; i++) {
                var item = get(i, true);
                if (item && item.isStartPage)
                    return true;
            }
            return false;
        }

        function restartSurvey() {
            var surveyPath = currentItem.surveyPath;
            push({
                item: surveyView,
                replace: true,
                properties: { surveyPath: surveyPath, rowid: null }
            });
        }

        // The form view's send replaces the form; the information page's
        // outbox goes above it, so closing the outbox returns there.
        function submitSurveys(surveyPath, autoSubmit, isPublic) {
            push({
                item: submitSurveysPage,
                replace: autoSubmit === true,
                properties: { surveyPath: surveyPath, autoSubmit: autoSubmit, isPublic: isPublic }
            });
        }

        objectName: "mainStackView"
        anchors.fill: parent
        delegate: PageViewDelegate {
        }
    }

    Component {
        id: startPage

        StartPage {
            property bool isStartPage: true

            // Popping down to the gallery, rather than popping the top page,
            // leaves the same stack whether this runs before or after the
            // root's own reaction to the sign-in.
            onSignedIn: mainStackView.popToGallery()
        }
    }

    // The first frame is on screen: the rest of the start follows it. A
    // window that draws nothing (started minimised or hidden) gets the same
    // steps from the timer.
    Connections {
        target: app.started ? null : app.Window.window

        function onFrameSwapped() {
            app.finishStart();
        }
    }

    // Ctrl+Q quits as closing the window does: an open form's answers are
    // asked about first.
    Shortcut {
        objectName: "quitShortcut"
        sequence: "Ctrl+Q"
        onActivated: app.Window.window.close()
    }

    UnsavedRecordGuard {
        id: unsavedRecordGuard

        stackView: mainStackView
        window: app.Window.window
    }

    Timer {
        id: startFinisher

        interval: 1000
        onTriggered: app.finishStart()
    }

    Loader {
        id: invalidSchemaDialog

        objectName: "invalidSchemaDialog"

        active: false
        source: "InvalidSchemaDialog.qml"
    }

    XFormsFolder {
        id: surveysFolder

        path: "~/Terrix/My Surveys"
    }

    XFormsDatabase {
        id: surveysDatabase
    }

    PrivateTempFolder {
        id: workFolder
    }

    Portal {
        id: portal

        property bool staySignedIn: app.settings.boolValue(settingsGroup + "/staySignedIn",
                                                           app.info.propertyValue("staySignedIn", true))
        property var actionCallback: null

        // Runs the callback now when signed in; otherwise after a sign-in
        // that succeeds (on the sign-in page when prompt is true, where a
        // silent one would only bring back what the portal refused). A
        // failed or abandoned sign-in drops it.
        function signInAction(reason, callback, prompt) {
            if (signedIn) {
                actionCallback = null;
                callback();
                return;
            }

            actionCallback = callback;
            signIn(reason, prompt === true);
        }

        function signInPageShown() {
            for (var i = mainStackView.depth - 1; i >= 0; i--) {
                var item = mainStackView.get(i, true);
                if (item && item.isPortalSignInView)
                    return true;
            }
            return false;
        }

        app: app
        settings: app.settings
        clientId: app.info.value("deployment", {}).clientId || ""

        onCredentialsRequest: {
            console.log("Show sign in page");
            mainStackView.push({ item: portalSignInPage, immediate: true });
        }

        onSignedInChanged: {
            var callback = actionCallback;
            actionCallback = null;

            if (signedIn && staySignedIn)
                writeSignedInState();
            else
                clearSignedInState();

            if (signedIn) {
                app.userInfo = user;
                app.writeUserInfo();
            } else {
                app.clearUserInfo();
            }

            var top = mainStackView.currentItem;
            if (signedIn && top && top.isPortalSignInView && user && typeof user.orgId === "string" && user.orgId > "")
                mainStackView.pop();

            if (signedIn && callback)
                callback();
        }

        // A sign-in that failed without the sign-in page (a silent one) is
        // over: its action must not run on some later sign-in. While the page
        // is shown the user may still try again.
        onError: {
            if (!signInPageShown())
                actionCallback = null;
        }
    }

    XFormPositionSourceManager {
        id: positionSourceManager
    }

    Rectangle {
        objectName: "busyOverlay"
        anchors.fill: parent
        color: "#80000000"
        visible: app.busy

        // The indicator is made the first time the program is busy and then
        // kept: it brings the graphical effects, which the first frame does
        // not need. Made stopped, it then follows app.busy, so it fades in.
        onVisibleChanged: {
            if (visible && busyIndicator.status === Loader.Null)
                busyIndicator.setSource(Qt.resolvedUrl("AppBusyIndicator.qml"), { running: false });
        }

        Loader {
            id: busyIndicator

            anchors.centerIn: parent

            onLoaded: item.running = Qt.binding(function () { return app.busy; })
        }
    }
}
