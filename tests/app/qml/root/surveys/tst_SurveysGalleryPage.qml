import QtQuick 2.5
import QtQuick.Controls 1.4
import QtTest 1.1
import Terrix.Velkit 1.0

import "../../../../../app/qml/template"
import "../Support.js" as Support

// The home page in the running shell: tiles with record badges from the
// surveys database, the menu by network and sign-in state, and surveys that
// links name.
Item {
    id: root

    width: 800
    height: 650

    Component {
        id: appComponent

        SurveyApp {
            width: 800
            height: 650
        }
    }

    // Pages of the tests' own: one that sends an outbox, one that
    // downloads a survey.
    Component {
        id: outboxPage

        Rectangle {
            property bool submitting: true
        }
    }

    Component {
        id: downloadPage

        Rectangle {
            property bool downloading: true
        }
    }

    SignalSpy {
        id: selectedSpy

        signalName: "selected"
    }

    TestCase {
        id: testCase

        name: "SurveysGalleryPage"
        when: windowShown

        property var app

        function init() {
            wait(0);
            Support.reset();
            consoleLog.clear();
        }

        function startApp() {
            app = createTemporaryObject(appComponent, root);
            verify(app);
            // The start finishes after the first frame, with the silent
            // sign-in reading the portal's settings: the test's own portal
            // comes after it.
            tryCompare(app, "started", true);
            // A look-up of the panel fails at once, on this machine.
            app.portal.portalUrl = "http://127.0.0.1:9";
            app.surveysModel.reinitialize();
            settled();
            return app;
        }

        function stack() {
            return findChild(app, "mainStackView");
        }

        // Made on the first call when the start page lies over it.
        function gallery() {
            return stack().get(0);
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

        function tiles() {
            var view = findChild(gallery(), "galleryView");
            var found = [];
            for (var i = 0; i < view.count; i++)
                found.push(view.itemAtIndex(i));
            return found;
        }

        function badges(tile) {
            return ["submitErrorBadge", "draftBadge", "completeBadge"].map(function (name) {
                var badge = findChild(tile, name);
                return badge.visible ? badge.count : 0;
            });
        }

        function selectedArguments(index) {
            return Array.prototype.slice.call(selectedSpy.signalArguments[index]);
        }

        function menuItems(page) {
            var items = page.actionButton.menu.items;
            var list = [];
            for (var i = 0; i < items.length; i++)
                list.push(items[i]);
            return list;
        }

        function addRecord(formPath, status) {
            app.surveysModel.addRow({ name: "r", path: formPath, status: status, data: {}, feature: "[]", snippet: "" });
        }

        // Tiles in title order (without regard to case), each with its
        // badges: red, amber, green, following every write to the database.
        function test_tilesAndBadges() {
            var birds = Support.addSurvey("b1", "birds", "b1", "birds");
            var trees = Support.addSurvey("t1", "Trees");
            startApp();
            var view = findChild(gallery(), "galleryView");
            tryCompare(view, "count", 2);
            waitForRendering(view);
            var found = tiles();
            compare(found[0].titleText.text, "birds");
            compare(found[1].titleText.text, "Trees");
            compare(badges(found[0]), [0, 0, 0]);

            var database = app.surveysModel;
            addRecord(birds, database.statusSubmitError);
            addRecord(birds, database.statusDraft);
            addRecord(birds, database.statusDraft);
            addRecord(birds, database.statusComplete);
            addRecord(birds, database.statusSubmitted);
            addRecord(trees, database.statusComplete);
            compare(badges(found[0]), [1, 2, 1]);
            compare(badges(found[1]), [0, 0, 1]);

            compare(findChild(found[0], "submitErrorBadge").color, "#e71b00");
            compare(findChild(found[0], "draftBadge").color, "#ff7e00");
            compare(findChild(found[0], "completeBadge").color, "#56ad89");
            // In that order at the card's top right.
            var red = findChild(found[0], "submitErrorBadge");
            var green = findChild(found[0], "completeBadge");
            tryVerify(function () { return red.x < green.x; });
            compare(red.parent.y, 2);

            database.deleteSurveyData(birds);
            compare(badges(found[0]), [0, 0, 0]);
            compare(badges(found[1]), [0, 0, 1]);
        }

        // A tile opens the information page, a press-and-hold a new record,
        // a badge the information page with its indicator.
        function test_tileActions() {
            var trees = Support.addSurvey("t1", "Trees");
            startApp();
            addRecord(trees, app.surveysModel.statusDraft);
            selectedSpy.target = gallery();
            selectedSpy.clear();
            waitForRendering(gallery());
            var tile = tiles()[0];

            mouseClick(findChild(tile, "draftBadge"));
            compare(selectedSpy.count, 1);
            compare(selectedArguments(0), [trees, false, 1, null]);
            settled();
            compare(stack().currentItem.surveyPath, trees);
            compare(stack().currentItem.rowid, undefined);
            stack().pop({ immediate: true });
            settled();

            mouseClick(tile);
            compare(selectedArguments(1), [trees, false, -1, null]);
            settled();
            compare(stack().depth, 2);
            stack().pop({ immediate: true });
            settled();

            mousePress(tile);
            tryCompare(selectedSpy, "count", 3, 3000);
            mouseRelease(tile);
            compare(selectedArguments(2), [trees, true, -1, null]);
            settled();
            compare(stack().currentItem.rowid, null);
        }

        function test_menu_data() {
            return [
                { tag: "online, signed out", online: true, user: null,
                  entries: ["Download Surveys", "Settings", "Sign in", "About"] },
                { tag: "offline, signed out", online: false, user: null,
                  entries: ["Settings", "About"] },
                { tag: "offline, signed in", online: false, user: { fullName: "Kim Lee", username: "kim" },
                  entries: ["Settings", "Sign out Kim Lee", "About"] },
                { tag: "online, signed in without a name", online: true, user: { username: "kim" },
                  entries: ["Download Surveys", "Settings", "Sign out ", "About"] }
            ];
        }

        function test_menu(data) {
            startApp();
            var page = gallery();
            page.isOnline = data.online;
            if (data.user)
                signIn(data.user);
            var shown = menuItems(page).filter(function (item) {
                return item.visible && item.enabled;
            });
            compare(shown.map(function (item) { return item.text; }), data.entries);
            var signInEntry = menuItems(page)[2];
            compare(signInEntry.noColorOverlay, data.user !== null);
            if (data.user)
                compare(String(signInEntry.iconSource), String(app.portal.userThumbnailUrl));
            else
                verify(/\/template\/images\/user\.png$/.test(String(signInEntry.iconSource)));
        }

        function test_signOutEntrySignsOut() {
            startApp();
            signIn({ fullName: "Kim Lee", username: "kim" });
            Support.menuItem(gallery(), "Sign out Kim Lee").trigger();
            compare(app.portal.signedIn, false);
        }

        // The settings and about pages are loaded from their files when the
        // entry is first chosen; each opens over the gallery.
        function test_menuOpensSettingsAndAbout_data() {
            return [{ tag: "settings", entry: "Settings", title: /^Settings$/ },
                    { tag: "about", entry: "About", title: /^About / }];
        }

        function test_menuOpensSettingsAndAbout(data) {
            Support.addSurvey("1a2b3c", "Trees");
            startApp();
            Support.menuItem(gallery(), data.entry).trigger();
            settled();
            compare(stack().depth, 2);
            var title = stack().currentItem.title;
            verify(data.title.test(title), title);
        }

        function test_emptyState_data() {
            return [
                { tag: "online", online: true },
                { tag: "offline", online: false }
            ];
        }

        function test_emptyState(data) {
            startApp();
            stack().pop({ immediate: true });
            var page = gallery();
            page.isOnline = data.online;
            verify(findChild(page, "emptyState").visible);
            verify(!findChild(page, "galleryScrollView").visible);
            compare(findChild(page, "offlineText").visible, !data.online);
            compare(findChild(page, "getSurveysButton").visible, data.online);
        }

        // The key in any case, the value exactly: the survey opens as a new
        // record with the link's values, on top of whatever page is shown.
        function test_linkOpensLocalSurvey_data() {
            return [
                { tag: "exact key", key: "itemId" },
                { tag: "capitals", key: "ITEMID" },
                { tag: "mixed", key: "iTeMiD" }
            ];
        }

        function test_linkOpensLocalSurvey(data) {
            var trees = Support.addSurvey("t1", "Trees", "abc123");
            startApp();
            stack().push({ item: outboxPage, properties: { submitting: false }, immediate: true });
            app.openUrl("terrix-tallyform://open?" + data.key + "=abc123&field:height=12");
            tryCompare(stack(), "depth", 3);
            settled();
            var view = stack().currentItem;
            compare(view.surveyPath, trees);
            compare(view.rowid, null);
            compare(view.parameters["field:height"], "12");
            compare(app.openParameters, null);
        }

        function test_linkItemIdMatchesOnlyInItsCase() {
            Support.addSurvey("t1", "Trees", "abc123");
            startApp();
            app.openUrl("terrix-tallyform://open?itemId=ABC123");
            wait(50);
            settled();
            compare(stack().depth, 1);
            verify(findChild(gallery(), "openParametersPanel").enabled);
            compare(app.openParameters.itemId, "ABC123");
        }

        // Two surveys of one item: the one whose title sorts first.
        function test_linkOpensFirstTitleOfTwins() {
            Support.addSurvey("x1", "Zebra", "same1", "zebra");
            var first = Support.addSurvey("x2", "Ant", "same1", "Ant");
            startApp();
            app.openUrl("terrix-tallyform://open?itemId=same1");
            tryCompare(stack(), "depth", 2);
            settled();
            compare(stack().currentItem.surveyPath, first);
        }

        // The outbox is sending or a survey downloading: the link waits and
        // opens its survey once the run ends.
        function test_linkWaitsForRunningOperation_data() {
            return [
                { tag: "outbox", page: outboxPage, flag: "submitting" },
                { tag: "download", page: downloadPage, flag: "downloading" }
            ];
        }

        function test_linkWaitsForRunningOperation(data) {
            var trees = Support.addSurvey("t1", "Trees", "abc123");
            startApp();
            var running = createTemporaryObject(data.page, root);
            stack().push({ item: running, immediate: true });
            app.openUrl("terrix-tallyform://open?itemId=abc123");
            wait(50);
            compare(stack().depth, 2);
            verify(app.openParameters !== null);
            verify(Support.indexOfMessage(consoleLog.messages, "Link waits for the running operation") >= 0);

            running[data.flag] = false;
            tryCompare(stack(), "depth", 3);
            settled();
            compare(stack().currentItem.surveyPath, trees);
            compare(app.openParameters, null);
        }

        // The item's page on the portal opens in the browser, only while
        // online.
        function test_panelLinkOpensOnlyOnline() {
            startApp();
            externalUrls.clear();
            app.openUrl("terrix-tallyform://open?itemId=zzz999");
            var panel = findChild(gallery(), "openParametersPanel");
            tryVerify(function () { return panel.enabled && !panel.busy; }, 5000);
            var text = findChild(panel, "notFoundText");
            var link = "http://127.0.0.1:9/home/item.html?id=zzz999";
            verify(text.text.indexOf("<a href=\"" + link + "\">") >= 0, text.text);
            text.linkActivated(link);
            compare(externalUrls.urls, [link]);

            gallery().isOnline = false;
            verify(findChild(panel, "offlineText").visible);
            text.linkActivated(link);
            compare(externalUrls.urls, [link]);
        }

        // An outbox page closed while it still sends holds the link no more.
        function test_linkGoesOnWhenRunningPageLeaves() {
            var trees = Support.addSurvey("t1", "Trees", "abc123");
            startApp();
            var running = createTemporaryObject(outboxPage, root);
            stack().push({ item: running, immediate: true });
            app.openUrl("terrix-tallyform://open?itemId=abc123");
            wait(50);
            compare(stack().depth, 2);

            stack().pop({ immediate: true });
            tryCompare(stack(), "depth", 2);
            settled();
            compare(stack().currentItem.surveyPath, trees);
            compare(app.openParameters, null);
        }
    }
}
