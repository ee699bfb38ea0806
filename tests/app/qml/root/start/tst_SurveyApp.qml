import QtQuick 2.5
import QtQuick.Controls 1.4
import QtTest 1.1
import Terrix.Velkit 1.0

import "../../../../../app/qml/template"
import "../Support.js" as Support

Item {
    id: root

    width: 400
    height: 650

    Component {
        id: appComponent

        SurveyApp {
            width: 400
            height: 650
        }
    }

    // Pages of the tests' own, on the root's stack.
    Component {
        id: plainPage

        Rectangle {
            property string name
        }
    }

    Component {
        id: vetoPage

        Rectangle {
            property var canGoBack
        }
    }

    Component {
        id: closablePage

        Rectangle {
            property int closed: 0

            function closeAction() {
                closed++;
            }
        }
    }

    // A form: its own stack of pages, shown through popoverStackView.
    Component {
        id: formComponent

        StackView {
            id: form

            property StackView popoverStackView: form
        }
    }

    TestCase {
        id: testCase

        name: "SurveyApp"
        when: windowShown

        property var app

        // A root whose start has not finished: the first frame is yet to come.
        function createApp() {
            app = createTemporaryObject(appComponent, root);
            verify(app);
            return app;
        }

        // A root as the user meets it, its start finished after the first frame.
        function startApp() {
            createApp();
            tryCompare(app, "started", true);
            return app;
        }

        function stack() {
            return findChild(app, "mainStackView");
        }

        function settled() {
            tryVerify(function () {
                return !stack().busy;
            }, 3000);
        }

        function signIn(user) {
            app.portal.info = { id: "portal" };
            app.portal.user = user;
            app.portal.token = "t0ken-secret";
        }

        // The last test's root is gone (its settings written) before the
        // files are removed.
        function init() {
            wait(0);
            Support.reset();
            consoleLog.clear();
        }

        function test_startWithoutSurveysShowsStartPageOverGallery() {
            createApp();
            var stackView = stack();
            compare(stackView.depth, 2);
            verify(stackView.currentItem.isStartPage);
            // The gallery under the start page is made when it is first needed.
            verify(!stackView.get(0, true));
            verify(!stackView.galleryItem);
            verify(stackView.get(0) === stackView.galleryItem);
            compare(stackView.galleryItem.title, "My Surveys");
            compare(app.backButtonAction, App.BackButtonSignal);

            // The steps ran in their order, each after the one it relies on;
            // the database and the silent sign-in wait for the first frame.
            compare(Velkit.offlineStoragePath, app.surveysFolder.path);
            verify(!app.started);
            compare(Support.indexOfMessage(consoleLog.messages, "initialize"), -1);
            compare(Support.indexOfMessage(consoleLog.messages, "Portal:: Trying to auto-sign-in"), -1);
            tryCompare(app, "started", true);
            var messages = consoleLog.messages;
            var read = Support.indexOfMessage(messages, "read userInfo:");
            var work = Support.indexOfMessage(messages, "workFolder", read);
            var startPage = Support.indexOfMessage(messages, "0 surveys: Opening startPage", work);
            var database = Support.indexOfMessage(messages, "initialize", startPage);
            var autoSignIn = Support.indexOfMessage(messages, "Portal:: Trying to auto-sign-in", database);
            verify(read >= 0 && work > read && startPage > work && database > startPage && autoSignIn > database,
                   messages.join("\n"));
            verify(app.surveysModel.validSchema);
        }

        // A root that draws no frame (here: in no window at all) still gets
        // its database and silent sign-in.
        function test_startFinishesWithoutAFrame() {
            app = createTemporaryObject(appComponent, null);
            verify(app);
            verify(!app.started);
            tryCompare(app, "started", true, 3000);
            verify(app.surveysDatabaseReady);
            verify(Support.indexOfMessage(consoleLog.messages, "Portal:: Trying to auto-sign-in") >= 0);
        }

        // Before the first frame has finished the start, each way from the
        // start page to the gallery opens the database first, and only once.
        function test_galleryBeforeTheFirstFrameFindsTheDatabase_data() {
            return [
                { tag: "back" },
                { tag: "link" },
                { tag: "sign-in" }
            ];
        }

        function test_galleryBeforeTheFirstFrameFindsTheDatabase(data) {
            Support.useClosedPortal();
            createApp();
            compare(String(app.portal.portalUrl), "http://127.0.0.1:9");
            var stackView = stack();
            verify(!app.started);
            if (data.tag === "back")
                verify(app.goBack());
            else if (data.tag === "link")
                app.openUrl("terrix-tallyform://open?itemId=fffff");
            else
                signIn({ username: "ann", orgId: "org1" });
            verify(app.surveysDatabaseReady);
            verify(Support.indexOfMessage(consoleLog.messages, "debug: initialize") >= 0);
            tryCompare(stackView, "depth", 1);
            compare(stackView.currentItem, stackView.galleryItem);
            tryCompare(app, "started", true);
            var messages = consoleLog.messages;
            compare(messages.filter(function (message) { return message === "debug: initialize"; }).length, 1);
            // No script error on the way.
            verify(!messages.some(function (message) { return /\b(Type|Reference)Error\b/.test(message); }),
                   messages.join("\n"));
        }

        function test_startWithSurveyShowsGalleryAlone() {
            var formPath = Support.addSurvey("1a2b3c", "Trees");
            createApp();
            compare(stack().depth, 1);
            compare(app.surveysFolder.forms, ["1a2b3c/Trees.xml"]);
            compare(app.surveysFolder.filePath(app.surveysFolder.forms[0]), formPath);
            compare(app.backButtonAction, App.BackButtonQuit);
            compare(Support.indexOfMessage(consoleLog.messages, "0 surveys"), -1);
            // The gallery counts records from its first frame: the database
            // is open before it; the silent sign-in still waits.
            verify(app.surveysDatabaseReady);
            verify(Support.indexOfMessage(consoleLog.messages, "initialize") >= 0);
            compare(Support.indexOfMessage(consoleLog.messages, "Portal:: Trying to auto-sign-in"), -1);
            tryCompare(app, "started", true);
            verify(Support.indexOfMessage(consoleLog.messages, "Portal:: Trying to auto-sign-in") >= 0);
        }

        function test_settingsReadAtStart() {
            startApp();
            compare(app.textScaleFactor, 1);
            compare(app.mapLibraryPaths, "~/Terrix/My Surveys/Maps");
            compare(app.captureResolution, 0);
            app.settings.setValue("textScaleFactor", 1.25);
            app.settings.setValue("mapLibraryPaths", "/maps;/more maps");
            app.settings.setValue("Camera/captureResolution", "640");
            app.settings.synchronize();
            app.destroy();

            startApp();
            compare(app.textScaleFactor, 1.25);
            compare(app.mapLibraryPaths, "/maps;/more maps");
            compare(app.captureResolution, 640);
            compare(app.portal.clientId, "tallyform-test");
            compare(app.titleBarHeight, 40 * Velkit.displayScaleFactor);
            compare(String(app.textColor), "#000000");
        }

        // The one telemetry object: a direct child that keeps the install id
        // across starts and is never asked to send.
        function test_metricsKeepTheInstallId() {
            startApp();
            verify(app.metrics.parent === app);
            compare(app.metrics.releaseType, "beta");
            var udid = app.settings.value("udid", "");
            verify(/^[0-9a-f]{32}$/.test(udid), udid);
            compare(app.metrics.deviceId, udid);
            verify(Support.indexOfMessage(consoleLog.messages, "App UDID generated: " + udid) >= 0);
            app.settings.synchronize();
            app.destroy();

            consoleLog.clear();
            startApp();
            compare(app.metrics.deviceId, udid);
            compare(Support.indexOfMessage(consoleLog.messages, "App UDID generated:"), -1);
        }

        function test_goBack_data() {
            return [
                { tag: "no canGoBack", canGoBack: undefined, popped: true },
                { tag: "canGoBack true", canGoBack: true, popped: true },
                { tag: "canGoBack false", canGoBack: false, popped: false },
                { tag: "function true", canGoBack: function () { return true; }, popped: true },
                { tag: "function false", canGoBack: function () { return false; }, popped: false },
                { tag: "not a boolean", canGoBack: "no", popped: true }
            ];
        }

        function test_goBack(data) {
            Support.addSurvey("1a2b3c", "Trees");
            startApp();
            var stackView = stack();
            var page = stackView.push({ item: vetoPage, immediate: true, properties: { canGoBack: data.canGoBack } });
            compare(stackView.depth, 2);
            compare(app.backButtonAction, App.BackButtonSignal);
            compare(app.goBack(), data.popped);
            settled();
            compare(stackView.depth, data.popped ? 1 : 2);
        }

        function test_goBackAtBottomRunsCloseAction() {
            Support.addSurvey("1a2b3c", "Trees");
            startApp();
            compare(app.goBack(), false);
            compare(stack().depth, 1);
            verify(Support.indexOfMessage(consoleLog.messages, "goBack: At top of stackView closeAction: undefined") >= 0);

            var form = createTemporaryObject(formComponent, root);
            var first = form.push({ item: closablePage, immediate: true });
            app.popoverStackDepth = 1;
            app.activeStackView = form;
            compare(app.goBack(), true);
            compare(first.closed, 1);
            compare(form.depth, 1);
        }

        // With a form active, its own pages go first; the survey page stays.
        function test_goBackWithFormActive() {
            Support.addSurvey("1a2b3c", "Trees");
            startApp();
            var stackView = stack();
            stackView.push({ item: plainPage, immediate: true, properties: { name: "survey" } });
            var form = createTemporaryObject(formComponent, root);
            form.push({ item: closablePage, immediate: true });
            form.push({ item: plainPage, immediate: true, properties: { name: "editor" } });
            app.popoverStackDepth = stackView.depth;
            app.activeStackView = form;

            compare(app.goBack(), true);
            tryCompare(form, "depth", 1);
            compare(stackView.depth, 2);

            app.activeStackView = null;
            compare(app.goBack(), false);
            verify(Support.indexOfMessage(consoleLog.messages, "goBack: No stackView") >= 0);
        }

        function test_signInActionRunsAtOnceWhenSignedIn() {
            Support.addSurvey("1a2b3c", "Trees");
            startApp();
            signIn({ username: "ann", orgId: "org1" });
            var runs = 0;
            app.portal.signInAction("Needed", function () { runs++; });
            compare(runs, 1);
            compare(stack().depth, 1);
        }

        function test_signInActionRunsAfterSignIn_data() {
            return [
                { tag: "stay signed in", staySignedIn: true },
                { tag: "not staying signed in", staySignedIn: false }
            ];
        }

        function test_signInActionRunsAfterSignIn(data) {
            Support.addSurvey("1a2b3c", "Trees");
            startApp();
            app.portal.staySignedIn = data.staySignedIn;
            var runs = 0;
            app.portal.signInAction("Please sign in to test", function () { runs++; });
            compare(runs, 0);
            compare(app.portal.signInReason, "Please sign in to test");
            var signInPage = stack().currentItem;
            verify(signInPage.isPortalSignInView);
            compare(findChild(signInPage, "reasonText").text, "Please sign in to test");

            signIn({
                email: "ann@example.invalid",
                firstName: "Ann",
                fullName: "Ann Example",
                lastName: "Example",
                username: "ann_example",
                orgId: "org1",
                role: "user"
            });
            compare(runs, 1);
            tryCompare(stack(), "depth", 1);

            // The user information keeps the five members; the kept sign-in
            // follows the choice to stay signed in.
            compare(app.userInfo.role, "user");
            compare(JSON.parse(app.settings.value("Info/user")), {
                email: "ann@example.invalid",
                firstName: "Ann",
                fullName: "Ann Example",
                lastName: "Example",
                username: "ann_example"
            });
            compare(app.settings.contains("Portal/dateSaved"), data.staySignedIn);

            // Neither the token nor the user's identity reaches the log.
            var log = consoleLog.messages.join("\n");
            ["t0ken-secret", "ann@example.invalid", "ann_example", "Ann Example"].forEach(function (secret) {
                verify(log.indexOf(secret) < 0, secret);
            });

            // A second sign-in does not run the action again.
            app.portal.signOut();
            compare(app.settings.contains("Info/user"), false);
            compare(app.userInfo, undefined);
            signIn({ username: "ann_example", orgId: "org1" });
            compare(runs, 1);
        }

        function test_userWithoutOrganisationStaysOnSignInPage() {
            Support.addSurvey("1a2b3c", "Trees");
            startApp();
            var runs = 0;
            app.portal.signInAction("", function () { runs++; });
            signIn({ username: "solo" });
            compare(runs, 1);
            settled();
            verify(stack().currentItem.isPortalSignInView);
        }

        // However the sign-in ends without success, its action is dropped
        // and never runs on a later, unrelated sign-in.
        function test_failedOrAbandonedSignInDropsAction_data() {
            return [
                { tag: "rejected" },
                { tag: "back button" },
                { tag: "silent failure" }
            ];
        }

        function test_failedOrAbandonedSignInDropsAction(data) {
            Support.addSurvey("1a2b3c", "Trees");
            startApp();
            var runs = 0;
            var action = function () { runs++; };
            app.portal.signInAction("", action);
            var signInPage = stack().currentItem;
            verify(signInPage.isPortalSignInView);

            if (data.tag === "rejected") {
                mouseClick(findChild(signInPage, "rButton"));
            } else if (data.tag === "back button") {
                verify(app.goBack());
            } else {
                // The page stays while the user can try again; a failure
                // without it ends the attempt.
                app.portal.error({ message: "refused" });
                verify(app.portal.actionCallback === action);
                stack().pop({ immediate: true });
                wait(0);
                app.portal.actionCallback = action;
                verify(app.portal.actionCallback === action);
                app.portal.error({ message: "refused" });
            }
            settled();
            compare(app.portal.actionCallback, null);

            signIn({ username: "bob", orgId: "org2" });
            compare(runs, 0);
        }

        function test_readUserInfo_data() {
            return [
                { tag: "absent", stored: undefined, expected: {} },
                { tag: "null", stored: "null", expected: {} },
                { tag: "not JSON", stored: "{email: nope", expected: {} },
                { tag: "a list", stored: "[1, 2]", expected: {} },
                { tag: "a number", stored: "42", expected: {} },
                { tag: "extra members", stored: "{\"email\":\"e@example.invalid\",\"extra\":true}",
                  expected: { email: "e@example.invalid", extra: true } }
            ];
        }

        function test_readUserInfo(data) {
            startApp();
            if (data.stored !== undefined)
                app.settings.setValue("Info/user", data.stored);
            consoleLog.clear();
            app.readUserInfo();
            compare(app.userInfo, data.expected);
            var log = consoleLog.messages.join("\n");
            verify(log.indexOf("read userInfo:") >= 0);
            verify(log.indexOf("e@example.invalid") < 0);

            // A write keeps the five members only.
            app.writeUserInfo();
            var written = app.settings.value("Info/user");
            compare(JSON.parse(written), data.expected.email ? { email: data.expected.email } : {});

            app.clearUserInfo();
            compare(app.settings.contains("Info/user"), false);
            app.writeUserInfo();
            compare(app.settings.contains("Info/user"), false);
        }

        function test_userInfoKeptAcrossRuns() {
            startApp();
            app.userInfo = { email: "kim@example.invalid", fullName: "Kim", username: "kim", token: "x" };
            app.writeUserInfo();
            app.destroy();
            startApp();
            compare(app.userInfo, { email: "kim@example.invalid", fullName: "Kim", username: "kim" });
        }

        // A link's parameters arrive as texts; the start page makes way and
        // the gallery opens the survey on the device that the link names,
        // with the link's answers preset: nothing is stored yet.
        function test_linkOpensSurveyOnDeviceForReview() {
            var formPath = Support.addSurvey("a1b2c3d4", "Trees");
            startApp();
            var stackView = stack();
            var changes = app.surveysModel.changed;
            app.openUrl("terrix-tallyform://open?ITEMID=a1b2c3d4&field:name=J%C3%B6rg&field:note=Qt.quit()&center=-33.5,151.25");

            tryCompare(stackView, "depth", 2);
            settled();
            var view = stackView.currentItem;
            compare(view.surveyPath, formPath);
            compare(view.rowid, null);
            compare(view.parameters["field:name"], "Jörg");
            compare(view.parameters["field:note"], "Qt.quit()");
            compare(view.initialValues, { name: "Jörg", note: "Qt.quit()" });
            compare(view.initialPosition.latitude, -33.5);
            compare(view.initialPosition.longitude, 151.25);
            compare(app.openParameters, null);
            compare(app.surveysModel.changed, changes);
            verify(Support.indexOfMessage(consoleLog.messages, "Jörg") < 0);
        }

        // The portal at a closed local port: a look-up fails at once and
        // nothing leaves the machine.
        function useClosedPortal() {
            app.portal.portalUrl = "http://127.0.0.1:9";
        }

        // A survey not on the device: the start page makes way and the
        // gallery's panel looks the item up, keeping the parameters.
        function test_linkAtStartPopsStartPage() {
            startApp();
            useClosedPortal();
            var stackView = stack();
            compare(stackView.depth, 2);
            app.openUrl("terrix-tallyform://open?itemId=fffff&field:name=x");
            tryCompare(stackView, "depth", 1);
            var gallery = stackView.currentItem;
            var panel = findChild(gallery, "openParametersPanel");
            verify(panel.enabled);
            tryCompare(panel, "busy", false);
            verify(panel.visible);
            compare(panel.itemId, "fffff");
            compare(app.openParameters.itemId, "fffff");
            verify(!findChild(gallery, "emptyState").visible);
            verify(Support.indexOfMessage(consoleLog.messages, "onOpenUrl parameters:") >= 0);
        }

        // Markup in a link's item id is shown as the text it is, names no
        // request, and the value stays out of the log.
        function test_linkValuesArePlainText() {
            startApp();
            useClosedPortal();
            var stackView = stack();
            var itemId = "<h1>Banner</h1><img src='http://127.0.0.1:9/fake.png'>";
            app.openUrl("terrix-tallyform://open?itemId=" + encodeURIComponent(itemId));
            tryCompare(stackView, "depth", 1);
            var gallery = stackView.currentItem;
            var panel = findChild(gallery, "openParametersPanel");
            compare(panel.itemId, itemId);
            verify(panel.visible);
            compare(panel.busy, false);
            compare(panel.notFound, true);
            var text = findChild(panel, "notFoundText");
            compare(text.textFormat, Text.RichText);
            verify(text.text.indexOf("&lt;h1&gt;Banner&lt;/h1&gt;&lt;img src=&#39;") >= 0, text.text);
            verify(text.text.indexOf("<h1>") < 0);
            verify(Support.indexOfMessage(consoleLog.messages, "Banner") < 0);
            verify(Support.indexOfMessage(consoleLog.messages, "fake.png") < 0);
            verify(Support.indexOfMessage(consoleLog.messages, "content/items") < 0);
        }

        // The item id is compared exactly with the surveys' item ids: no
        // other case, no path around it. The panel takes those over;
        // parameters without an item id are dropped.
        function test_linkNeverOpensOtherSurveys_data() {
            return [
                { tag: "other case", itemId: "A1B2C3D4", kept: true },
                { tag: "path", itemId: "../My Surveys/a1b2c3d4", kept: true },
                { tag: "empty", itemId: "", kept: false }
            ];
        }

        function test_linkNeverOpensOtherSurveys(data) {
            Support.addSurvey("a1b2c3d4", "Trees");
            startApp();
            useClosedPortal();
            app.openUrl("terrix-tallyform://open?itemId=" + encodeURIComponent(data.itemId));
            wait(50);
            settled();
            compare(stack().depth, 1);
            compare(app.openParameters !== null, data.kept);
            compare(findChild(stack().currentItem, "openParametersPanel").visible, data.kept);
        }

        function test_restartAndSubmitReplaceThePage() {
            var formPath = Support.addSurvey("a1b2c3d4", "Trees");
            startApp();
            var stackView = stack();
            var gallery = stackView.currentItem;
            gallery.selected(formPath, false, -1, null);
            settled();
            var infoPage = stackView.currentItem;
            compare(infoPage.surveyPath, formPath);
            mouseClick(findChild(infoPage, "collectButton"));
            settled();
            compare(stackView.depth, 3);
            var view = stackView.currentItem;
            compare(view.surveyInfoPage, infoPage);

            stackView.restartSurvey();
            settled();
            compare(stackView.depth, 3);
            verify(stackView.currentItem !== view);
            compare(stackView.currentItem.surveyPath, formPath);

            // The outbox takes the view's place (then, empty, it closes).
            stackView.submitSurveys(formPath, true, false);
            var outbox = stackView.get(2, true);
            compare(outbox.surveyPath, formPath);
            compare(outbox.autoSubmit, true);
            verify(outbox.objectCache === app.objectCache);
        }

        function test_busyOverlay() {
            startApp();
            var overlay = findChild(app, "busyOverlay");
            verify(!overlay.visible);
            app.busy = true;
            verify(overlay.visible);
        }
    }
}
