import QtQuick 2.9
import QtQuick.Controls 1.4
import QtQuick.Window 2.2
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../../app/qml/template"
import "../../../../../app/qml/Portal"
import "../../Portal"
import "../Support.js" as Support
import "../../outbox/OutboxSupport.js" as OutboxSupport

// The shell by keyboard alone, in a real window, against the portal
// stand-in: each row sets a page or a dialog up, then only key events drive
// it, and the row checks what the user sees (the page on top, the dialog
// gone, the focus ring's pixels, the stored answer, what the stand-in got).
Item {
    id: root

    width: 420
    height: 700

    // What the shell's own components read of the application, for the
    // dialogs and pages made here outside it.
    QtObject {
        id: app

        property string fontFamily: ""
        property var info: ({ version: "0" })
    }

    Component {
        id: shellComponent

        SurveyApp {
            width: root.width
            height: root.height
        }
    }

    // The shell in a window of its own, which Ctrl+Q closes.
    Component {
        id: shellWindowComponent

        Window {
            property alias shell: windowShell

            width: root.width
            height: root.height

            SurveyApp {
                id: windowShell

                anchors.fill: parent
            }
        }
    }

    StandIn {
        id: standIn

        testCase: testCase
    }

    Component {
        id: progressComponent

        Item {
            anchors.fill: parent
            property alias panel: progressPanel

            ProgressPanel {
                id: progressPanel
            }
        }
    }

    Settings {
        id: appSettings
    }

    QtObject {
        id: portalObject

        property url portalUrl: "https://www.terrix.com"
    }

    StackView {
        id: portalStack

        anchors.fill: parent
        visible: depth > 0
    }

    Item {
        id: baseItem

        objectName: "basePage"
    }

    Component {
        id: portalsListComponent

        PortalsList {
            settings: appSettings
        }
    }

    Component {
        id: portalSettingsComponent

        PortalSettingsPage {
            portal: portalObject
            stackView: portalStack
        }
    }

    TestCase {
        id: testCase

        name: "Keyboard"
        when: windowShown

        property var shell
        property string formPath
        // The stand-in's surveyor's token, for the rows that begin signed in.
        property string token
        readonly property string treesUrl: standIn.url + "/server/rest/services/Trees/FeatureServer"

        readonly property string kForm: '<?xml version="1.0"?>\n'
            + '<h:html xmlns="http://www.w3.org/2002/xforms" xmlns:h="http://www.w3.org/1999/xhtml">\n'
            + '  <h:head><h:title>Visit</h:title><model><instance><visit id="visit"><note/><seen><what/></seen><day/></visit></instance>\n'
            + '    <bind nodeset="/visit/note" type="string"/><bind nodeset="/visit/seen/what" type="string"/>\n'
            + '    <bind nodeset="/visit/day" type="date"/>\n'
            + '  </model></h:head>\n'
            + '  <h:body><input ref="/visit/note"><label>Note</label></input>\n'
            + '    <group ref="/visit/seen"><label>Seen</label><repeat nodeset="/visit/seen">\n'
            + '      <input ref="/visit/seen/what"><label>What</label></input></repeat></group>\n'
            + '    <input ref="/visit/day"><label>Day</label></input></h:body>\n'
            + '</h:html>\n'

        function initTestCase() {
            var request = Qt.createQmlObject('import Terrix.Velkit 1.0; NetworkRequest { responseType: "json" }', testCase);
            request.method = "POST";
            request.url = standIn.httpsUrl + "/sharing/rest/generateToken";
            request.send({ "username": "surveyor", "password": "s3cret pass", "referer": "tests", "f": "json" });
            tryCompare(request, "readyState", NetworkRequest.ReadyStateComplete, 10000);
            token = request.response.token;
            verify(token > "");
        }

        function init() {
            wait(0);
            // The pointer away from the buttons: a hovered button shows no ring.
            mouseMove(root, root.width / 2, 2);
            standIn.call("POST", "/_server/items", { reset: true });
            standIn.clear();
            portalStack.clear();
            Support.reset();
            Support.useClosedPortal();
            var folder = Velkit.fileFolder(Support.kSurveysPath + "/k0e1y2");
            folder.makeFolder();
            folder.writeTextFile("Visit.xml", kForm);
            folder.writeJsonFile("Visit.itemInfo", { id: "k0e1y2", title: "Visit" });
            formPath = folder.filePath("Visit.xml");
        }

        function startShell(surveys) {
            shell = createTemporaryObject(shellComponent, root);
            tryCompare(shell, "started", true);
            shell.portal.portalUrl = "http://127.0.0.1:9";
            shell.surveysModel.reinitialize();
            var count = surveys === undefined ? 1 : surveys;
            tryVerify(function () { return !stack().busy && stack().galleryItem && tiles().length === count; }, 5000);
            return shell;
        }

        // The shell's first start: no survey, the start page on top, the
        // stand-in as its portal, signed in by its user-name form.
        function startShellAtTheStartPage() {
            Velkit.fileFolder(Support.kSurveysPath).removeFolder("k0e1y2", true);
            shell = createTemporaryObject(shellComponent, root);
            tryCompare(shell, "started", true);
            shell.surveysModel.reinitialize();
            shell.portal.supportsOAuth = false;
            shell.portal.portalUrl = standIn.url;
            tryVerify(function () { return !stack().busy && stack().currentItem && stack().currentItem.isStartPage; },
                      5000, "no start page");
        }

        // Signed in as the stand-in's surveyor, with the test's own token.
        function signInByToken() {
            shell.portal.portalUrl = standIn.url;
            shell.portal.info = { "id": "portal" };
            shell.portal.user = { "username": "surveyor", "orgId": "org1" };
            shell.portal.token = token;
            verify(shell.portal.signedIn);
        }

        // The page the stack has come to and stopped on, once it is the one
        // the predicate takes.
        function pageReached(reached, what) {
            tryVerify(function () {
                return !stack().busy && stack().currentItem && reached(stack().currentItem);
            }, 10000, what);
            return stack().currentItem;
        }

        function stack() {
            return findChild(shell, "mainStackView");
        }

        function tiles() {
            var view = findChild(stack().galleryItem, "galleryView");
            var found = [];
            for (var i = 0; view && i < view.count; i++)
                found.push(view.itemAtIndex(i));
            return found;
        }

        // Tab until the item has the focus; fails when Tab never gets there.
        function tabTo(item, what) {
            for (var i = 0; i < 30 && !item.activeFocus; i++)
                keyClick(Qt.Key_Tab);
            verify(item.activeFocus, "Tab does not reach " + what);
        }

        function typeText(text) {
            for (var i = 0; i < text.length; i++)
                keyClick(text[i]);
        }

        // The colour of the item's pixel, as drawn in the window.
        function pixel(item, x, y) {
            var at = item.mapToItem(root, x, y);
            return String(grabImage(root).pixel(Math.round(at.x), Math.round(at.y)));
        }

        // Tab until the item has the focus and its ring shows: its pixel at
        // (x, y), by default the middle of its top edge, changes.
        function tabToRing(item, what, x, y) {
            if (x === undefined) {
                x = item.width / 2;
                y = 1;
            }
            var before = pixel(item, x, y);
            tabTo(item, what);
            tryVerify(function () { return pixel(item, x, y) !== before; }, 2000, what + " shows no ring");
        }

        // Whether the item shows otherwise than in the frame before, on one
        // of its edges, where a ring is drawn.
        function ringDrawn(before, item) {
            var after = grabImage(root);
            var edges = [[item.width / 2, 1], [1, item.height / 2], [item.width - 2, item.height / 2],
                         [item.width / 2, item.height - 2], [3, 1]];
            return edges.some(function (edge) {
                var at = item.mapToItem(root, edge[0], edge[1]);
                var x = Math.round(at.x);
                var y = Math.round(at.y);
                return String(before.pixel(x, y)) !== String(after.pixel(x, y));
            });
        }

        function openForm() {
            var stackView = stack();
            stackView.galleryItem.selected(formPath, true, -1, null);
            var view = stackView.currentItem;
            tryVerify(function () { return view.xform && view.xform.status === view.xform.statusReady; }, 5000);
            tryVerify(function () { return !stackView.busy; }, 3000);
            return view;
        }

        function drafts() {
            var names = [];
            shell.surveysModel.db.readTransaction(function (tx) {
                var result = tx.executeSql("SELECT status FROM Surveys WHERE path = ?", [formPath]);
                for (var i = 0; i < result.rows.length; i++)
                    names.push(result.rows.item(i).status);
            });
            return names.filter(function (status) { return status === 0; }).length;
        }

        // The gallery's tile is reached by Tab, ringed, and opened by the key.
        function galleryTile(data) {
            startShell();
            var view = findChild(stack().galleryItem, "galleryView");
            var tile = tiles()[0];
            var card = tile.background;
            var before = pixel(card, 1, card.height / 2);
            tabTo(view, "the gallery");
            compare(view.currentIndex, 0);
            tryVerify(function () { return pixel(card, 1, card.height / 2) !== before; }, 2000,
                      "the current tile shows no ring");
            var depth = stack().depth;
            keyClick(data.key);
            tryVerify(function () { return stack().depth === depth + 1 && !stack().busy; }, 5000,
                      "the survey did not open");
        }

        // The gallery's menu button: Tab, the key opens the menu, Escape
        // closes it and the focus comes back.
        function menuButton(data) {
            startShell();
            var page = stack().galleryItem;
            var button = page.actionButton;
            verify(button.visible);
            tabTo(button, "the menu button");
            keyClick(data.key);
            var menu = findChild(page, "menuPanel");
            tryVerify(function () { return menu.visible && menu.x < page.width; }, 3000, "the menu did not open");
            keyClick(Qt.Key_Escape);
            tryVerify(function () { return !menu.visible; }, 3000, "Escape did not close the menu");
            verify(button.activeFocus, "the focus did not come back to the menu button");
        }

        // The form's close question: Escape keeps the form open with its
        // answer, Enter keeps the answers as a draft and closes the form.
        function confirmClose(data) {
            startShell();
            var view = openForm();
            var depth = stack().depth;
            tryVerify(function () { return view.xform.readyInstance !== ""; });
            view.xform.setValues(undefined, { note: "by keys" });
            var closeButton = findChild(view, "closeButton");
            tabTo(closeButton, "the form's close button");
            keyClick(Qt.Key_Return);
            var confirm = findChild(view, "confirmPanel");
            tryVerify(function () { return confirm.visible && confirm.opacity === 1; }, 3000);
            compare(confirm.title, "Confirm Close");
            keyClick(data.key);
            tryVerify(function () { return !confirm.visible; }, 3000, "the question stays");
            if (data.key === Qt.Key_Escape) {
                compare(stack().depth, depth, "Escape closed the form");
                compare(stack().currentItem, view);
                compare(drafts(), 0);
                verify(closeButton.activeFocus, "the focus did not come back to the close button");
            } else {
                tryVerify(function () { return stack().depth === depth - 1 && !stack().busy; }, 5000);
                compare(drafts(), 1, "Enter did not keep the answers as a draft");
            }
        }

        // The "… downloaded" notice goes with Enter and with Escape.
        function downloadedNotice(data) {
            var holder = createTemporaryObject(progressComponent, root);
            var field = createTemporaryQmlObject("import QtQuick 2.9; Item { focus: true }", holder);
            field.forceActiveFocus();
            var progress = holder.panel;
            progress.open();
            progress.closeSuccess("Visit downloaded");
            var message = findChild(progress, "messagePanel");
            tryVerify(function () { return message.visible && message.opacity === 1; }, 3000);
            compare(message.title, "Visit downloaded");
            keyClick(data.key);
            tryVerify(function () { return !progress.visible && !message.visible; }, 3000, "the notice stays");
            verify(field.activeFocus, "the focus did not come back");
        }

        function portalSettingsPage() {
            var list = createTemporaryObject(portalsListComponent, testCase, { settingsGroup: "KeyboardTest" });
            list.read();
            portalStack.push(baseItem);
            var page = portalStack.push({ item: portalSettingsComponent, properties: { portalsList: list } });
            tryVerify(function () { return !portalStack.busy && page.activeFocus; }, 3000, "the page has no focus");
            return page;
        }

        // Escape leaves the portal settings page.
        function portalSettings() {
            var page = portalSettingsPage();
            keyClick(Qt.Key_Escape);
            tryVerify(function () { return portalStack.depth === 1 && !portalStack.busy; }, 3000, "Escape did not leave");
        }

        // The add-portal form by keys: Tab to "Add Portal", Space opens the
        // form with the focus in the address, Enter adds (a portal that does
        // not answer says so in the form), Escape puts the form away, and a
        // second Escape leaves the page.
        function addPortal() {
            var page = portalSettingsPage();
            var show = findChild(page, "showAddPortalButton");
            var before = pixel(show, show.width / 2, 0);
            tabTo(show, "Add Portal");
            tryVerify(function () { return pixel(show, show.width / 2, 0) !== before; }, 2000,
                      "the focused button shows no ring");
            keyClick(Qt.Key_Space);
            var form = page.addPortalForm;
            var field = findChild(form, "portalUrlField");
            tryVerify(function () { return form.visible && field.activeFocus; }, 3000);
            typeText("http://127.0.0.1:9");
            keyClick(Qt.Key_Return);
            var error = findChild(form, "addPortalError");
            tryVerify(function () { return error.text !== ""; }, 10000, "Enter did not add the portal");
            keyClick(Qt.Key_Escape);
            tryVerify(function () { return !form.visible; }, 3000, "Escape left the form open");
            compare(portalStack.depth, 2, "the page stays while the form goes");
            keyClick(Qt.Key_Escape);
            tryVerify(function () { return portalStack.depth === 1 && !portalStack.busy; }, 3000);
        }

        // The date question's calendar: arrows move the day, Enter picks it.
        function dateCalendar() {
            startShell();
            var view = openForm();
            var dateField = findChild(view, "dateField");
            var loader = findChild(view, "calendarLoader");
            tabTo(dateField, "the date question");
            tryVerify(function () { return loader.visible && loader.item; }, 3000, "no calendar");
            var start = loader.item.selectedDate;
            keyClick(Qt.Key_Right);
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Down);
            var expected = new Date(start.getFullYear(), start.getMonth(), start.getDate() + 15);
            compare(loader.item.selectedDate.toDateString(), expected.toDateString());
            keyClick(Qt.Key_Return);
            tryVerify(function () { return !loader.visible; }, 3000, "Enter did not close the calendar");
            verify(dateField.text !== "", "no date shown");
            var stored = view.xform.formData.valueById("/visit/day");
            compare(new Date(stored).toDateString(), expected.toDateString());
        }

        // One download by keys: the row's button is ringed, the key starts
        // the download and Enter closes its notice. Escape, while the
        // download runs behind its progress, does not leave the page.
        function downloadByKey(page, index, key, item) {
            var list = findChild(page, "listView");
            tryVerify(function () { return list.count > index && list.itemAtIndex(index); }, 10000, "no row " + index);
            var button = findChild(list.itemAtIndex(index), "downloadButton");
            tabToRing(button, "the download button of " + item.title, 3, 1);
            keyClick(key);
            keyClick(Qt.Key_Escape);
            var message = findChild(page, "messagePanel");
            tryVerify(function () { return message.visible && message.opacity === 1; }, 10000, "no notice");
            compare(message.title, item.title + " downloaded");
            compare(stack().currentItem, page, "Escape left the page while the survey downloaded");
            keyClick(Qt.Key_Return);
            tryVerify(function () { return !message.visible; }, 3000, "Enter left the notice");
        }

        // The page's menu opened by its button, the arrow down to the entry
        // (each ringed as it is reached), Enter to take it.
        function menuEntryByKeys(page, text) {
            tabTo(page.actionButton, "the menu button");
            keyClick(Qt.Key_Return);
            var menu = findChild(page, "menuPanel");
            tryVerify(function () { return menu.visible && menu.x < page.width && menu.activeFocus; }, 3000,
                      "the menu did not open");
            var list = findChild(menu, "menuListView");
            for (var i = 0; i < 10 && !(list.currentItem && list.currentItem.menuItem.text === text); i++) {
                keyClick(Qt.Key_Down);
                var row = list.currentItem;
                // The ring on the row's top edge, over the menu's own colour
                // just below it.
                tryVerify(function () { return pixel(row, row.width / 2, 1) !== pixel(row, row.width / 2, 3); }, 2000,
                          "the menu's row " + row.menuItem.text + " shows no ring");
            }
            compare(list.currentItem.menuItem.text, text);
            keyClick(Qt.Key_Return);
            tryVerify(function () { return !menu.visible; }, 3000, "the menu stays");
        }

        // The long road by keys: the start page's Sign In, a wrong password
        // and the right one, the settings page left by its back button, Get
        // Surveys, two downloads, Escape back to the gallery. The first Tab
        // there still rings what it reaches, and the arrows move the ring
        // between the tiles.
        function longRoad() {
            var data = String(Qt.resolvedUrl("../../download/data/trees")).replace(/^file:\/\//, "");
            var surveys = [{ id: "trees1", title: "Trees", sharedWith: ["surveyor"], dataFolder: data },
                           { id: "trees2", title: "Trees again", sharedWith: ["surveyor"], dataFolder: data }];
            standIn.call("POST", "/_server/items", { items: surveys });
            startShellAtTheStartPage();
            var signInButton = findChild(stack().currentItem, "signInButton");
            tabToRing(signInButton, "Sign In");
            keyClick(Qt.Key_Return);
            var signIn = pageReached(function (page) { return page.isPortalSignInView; }, "no sign-in page");
            var name = findChild(signIn, "usernameField");
            tryVerify(function () { return name.activeFocus; }, 3000, "the name field does not take the typing");
            typeText("surveyor");
            keyClick(Qt.Key_Tab);
            typeText("wrong");
            keyClick(Qt.Key_Return);
            tryCompare(findChild(signIn, "errorText"), "text", "The user name or password is wrong.", 10000);
            typeText("s3cret pass");
            keyClick(Qt.Key_Return);
            var gallery = pageReached(function (page) { return page === stack().galleryItem; }, "not signed in");
            verify(shell.portal.signedIn);

            menuEntryByKeys(gallery, "Settings");
            var settings = pageReached(function (page) { return page !== gallery; }, "no settings page");
            tabTo(settings.backButton, "the settings' back button");
            keyClick(Qt.Key_Return);
            pageReached(function (page) { return page === gallery; }, "the back button did not leave the settings");

            tabToRing(findChild(gallery, "getSurveysButton"), "Get Surveys");
            keyClick(Qt.Key_Space);
            var download = pageReached(function (page) { return page.title === "Download Surveys"; }, "no download page");
            downloadByKey(download, 0, Qt.Key_Space, surveys[0]);
            downloadByKey(download, 1, Qt.Key_Return, surveys[1]);
            keyClick(Qt.Key_Escape);
            pageReached(function (page) { return page === gallery; }, "Escape did not leave Download Surveys");
            tryVerify(function () { return tiles().length === 2; }, 5000, "the downloads are not in the gallery");
            waitForRendering(gallery);

            var before = grabImage(root);
            keyClick(Qt.Key_Tab);
            var reached = root.Window.activeFocusItem;
            verify(reached && reached.visible, "the first Tab reaches nothing to see");
            tryVerify(function () { return ringDrawn(before, reached); }, 2000, "the first Tab draws no ring");

            var view = findChild(gallery, "galleryView");
            var second = tiles()[1].background;
            tabTo(view, "the gallery");
            compare(view.currentIndex, 0);
            var plain = pixel(second, 1, second.height / 2);
            keyClick(Qt.Key_Right);
            compare(view.currentIndex, 1);
            tryVerify(function () { return pixel(second, 1, second.height / 2) !== plain; }, 2000,
                      "the Right arrow did not move the ring");
            keyClick(Qt.Key_Left);
            compare(view.currentIndex, 0);
            tryVerify(function () { return pixel(second, 1, second.height / 2) === plain; }, 2000);
        }

        // A user name kept from an earlier sign-in: the typing goes to the
        // password, and the portal is asked with the name as it was.
        function keptName(data) {
            startShellAtTheStartPage();
            shell.portal.username = "surveyor";
            tabTo(findChild(stack().currentItem, "signInButton"), "Sign In");
            keyClick(data.key);
            var signIn = pageReached(function (page) { return page.isPortalSignInView; }, "no sign-in page");
            var password = findChild(signIn, "passwordField");
            tryVerify(function () { return password.activeFocus; }, 3000, "the password field does not take the typing");
            typeText("s3cret pass");
            keyClick(Qt.Key_Return);
            pageReached(function (page) { return page === stack().galleryItem; }, "not signed in");
            compare(standIn.form(standIn.lastRequest("/generateToken")).username, "surveyor");
        }

        // Collect, Drafts and Outbox on the survey's page: each ringed, each
        // opened by the key.
        function surveyActions(data) {
            startShell();
            var database = shell.surveysModel;
            OutboxSupport.addRecord(database, formPath, database.statusDraft);
            OutboxSupport.addRecord(database, formPath, database.statusComplete);
            tabTo(findChild(stack().galleryItem, "galleryView"), "the gallery");
            keyClick(Qt.Key_Return);
            var info = pageReached(function (page) { return page.surveyPath === formPath; }, "no survey page");
            var actions = findChild(info, "actionsList");
            var opens = [
                { what: "Collect", reached: function (page) { return page.rowid === null && page.surveyPath === formPath; } },
                { what: "Drafts", reached: function (page) { return page.title === "Visit Drafts"; } },
                { what: "Outbox", reached: function (page) { return page.title === "Visit Outbox"; } }
            ];
            opens.forEach(function (open, index) {
                var row = actions.itemAtIndex(index);
                tryVerify(function () { return row.visible && row.height > 0; }, 3000, open.what + " is not offered");
                tabToRing(row, open.what);
                keyClick(data.key);
                pageReached(function (page) { return page !== info && open.reached(page); }, open.what + " did not open");
                stack().pop();
                pageReached(function (page) { return page === info; }, "not back on the survey's page");
            });
        }

        function visibleConfirmDelete() {
            var found = null;
            for (var i = 0; i < shell.children.length; i++) {
                var child = shell.children[i];
                if (child.visible && child.title === "Confirm Delete")
                    found = child;
            }
            return found;
        }

        function tabBackTo(item, what) {
            for (var i = 0; i < 30 && !item.activeFocus; i++)
                keyClick(Qt.Key_Backtab);
            verify(item.activeFocus, "Shift+Tab does not reach " + what);
        }

        // The form's buttons by key: a repeat's + adds a row, its ✕ asks
        // before it deletes one, and ✓ completes the record.
        function formButtons(data) {
            startShell();
            var view = openForm();
            var rowText = findChild(view, "rowText");
            tryCompare(rowText, "text", "1 of 1");
            tabToRing(findChild(view, "addRowButton"), "the repeat's +", 3, 1);
            keyClick(data.key);
            tryCompare(rowText, "text", "2 of 2");
            var remove = findChild(view, "deleteButton");
            var before = pixel(remove, 3, 1);
            tabBackTo(remove, "the repeat's ✕");
            tryVerify(function () { return pixel(remove, 3, 1) !== before; }, 2000, "the ✕ shows no ring");
            keyClick(data.key);
            var question = null;
            tryVerify(function () { question = visibleConfirmDelete(); return question !== null; }, 3000, "no question");
            mouseClick(findChild(question, "button1"));
            tryCompare(rowText, "text", "1 of 1");

            var database = shell.surveysModel;
            tabToRing(findChild(view, "okButton"), "the form's ✓", 3, 1);
            keyClick(data.key);
            var confirm = findChild(view, "confirmPanel");
            tryVerify(function () { return confirm.visible && confirm.opacity === 1; }, 3000);
            compare(confirm.title, "Survey Completed");
            keyClick(Qt.Key_Return);
            pageReached(function (page) { return page !== view; }, "the form stays");
            compare(database.statusCount(formPath, database.statusComplete, database.changed), 1);
        }

        // Enter or Space on a row of the portal list picks that portal.
        function portalRow(data) {
            var page = portalSettingsPage();
            page.portalsList.append({ url: "https://second.example.invalid/portal", name: "Second portal",
                                      isPortal: true, supportsOAuth: false, ignoreSslErrors: false });
            var list = page.portalsListView;
            tryVerify(function () { return list.count === 2 && list.itemAtIndex(1); }, 3000);
            var row = list.itemAtIndex(1);
            var picked = [];
            page.portalSelected.connect(function (info) { picked.push(info.url); });
            tabToRing(row, "the second portal's row");
            keyClick(data.key);
            compare(picked, ["https://second.example.invalid/portal"]);
            verify(row.current, "the row picked is not marked");
        }

        // The outbox's "Send Surveys" by key sends the record to the service.
        function sendSurveys(data) {
            var surveyPath = OutboxSupport.addSurvey("treesform", "Trees", { "id": "treesform", "type": "Form", "title": "Trees" },
                                                     undefined, treesUrl);
            OutboxSupport.addPhotos();
            standIn.call("POST", "/_server/featureservice", { "reset": true });
            startShell(2);
            signInByToken();
            var database = shell.surveysModel;
            var rowid = OutboxSupport.addRecord(database, surveyPath, database.statusComplete, { "snippet": "oak" });
            stack().submitSurveys(surveyPath, false, true);
            var outbox = pageReached(function (page) {
                return page.title === "Trees Outbox" && !findChild(page, "refreshTimer").running;
            }, "no outbox");
            tabToRing(findChild(outbox, "listActionButton"), "Send Surveys");
            keyClick(data.key);
            tryVerify(function () {
                return OutboxSupport.row(database, rowid).status === database.statusSubmitted;
            }, 30000, "the record was not sent");
            compare(standIn.call("GET", "/_server/featureservice").response.features.length, 1);
        }

        // Ctrl+Q closes the window as the window manager's close does: the
        // form's close question first, whose Enter keeps the answer being
        // typed as a draft.
        function ctrlQ() {
            var window = createTemporaryObject(shellWindowComponent, root);
            window.show();
            window.requestActivate();
            tryVerify(function () { return window.active; }, 5000, "the shell's window is not active");
            shell = window.shell;
            tryCompare(shell, "started", true);
            shell.portal.portalUrl = "http://127.0.0.1:9";
            shell.surveysModel.reinitialize();
            tryVerify(function () { return !stack().busy && stack().galleryItem && tiles().length === 1; }, 5000);
            var view = openForm();
            var field = findChild(view, "textField");
            tabTo(field, "the note");
            typeText("by Ctrl+Q");
            keyClick(Qt.Key_Q, Qt.ControlModifier);
            var confirm = findChild(view, "confirmPanel");
            tryVerify(function () { return confirm.visible && confirm.opacity === 1; }, 3000, "no close question");
            compare(confirm.title, "Confirm Close");
            keyClick(Qt.Key_Return);
            tryVerify(function () { return !window.visible; }, 5000, "the window did not close");
            var kept = [];
            shell.surveysModel.db.readTransaction(function (tx) {
                var rows = tx.executeSql("SELECT data FROM Surveys WHERE path = ? AND status = 0", [formPath]).rows;
                for (var i = 0; i < rows.length; i++)
                    kept.push(JSON.parse(rows.item(i).data).visit.note);
            });
            compare(kept, ["by Ctrl+Q"]);
        }

        function test_byKeyboard_data() {
            return [
                { tag: "gallery tile, Enter", drive: galleryTile, key: Qt.Key_Return },
                { tag: "gallery tile, Space", drive: galleryTile, key: Qt.Key_Space },
                { tag: "menu button, Space", drive: menuButton, key: Qt.Key_Space },
                { tag: "menu button, Enter", drive: menuButton, key: Qt.Key_Return },
                { tag: "Confirm Close, Escape keeps the form", drive: confirmClose, key: Qt.Key_Escape },
                { tag: "Confirm Close, Enter keeps a draft", drive: confirmClose, key: Qt.Key_Return },
                { tag: "downloaded notice, Enter", drive: downloadedNotice, key: Qt.Key_Return },
                { tag: "downloaded notice, Escape", drive: downloadedNotice, key: Qt.Key_Escape },
                { tag: "portal settings, Escape", drive: portalSettings },
                { tag: "add-portal form, Enter and Escape", drive: addPortal },
                { tag: "date calendar, arrows and Enter", drive: dateCalendar },
                { tag: "the long road: sign-in, settings, two downloads, back, the gallery's ring and arrows", drive: longRoad },
                { tag: "kept user name, Sign In by Space", drive: keptName, key: Qt.Key_Space },
                { tag: "survey page actions, Enter", drive: surveyActions, key: Qt.Key_Return },
                { tag: "survey page actions, Space", drive: surveyActions, key: Qt.Key_Space },
                { tag: "a repeat's add and delete, the form's done, Space", drive: formButtons, key: Qt.Key_Space },
                { tag: "a repeat's add and delete, the form's done, Enter", drive: formButtons, key: Qt.Key_Return },
                { tag: "portal list row, Enter", drive: portalRow, key: Qt.Key_Return },
                { tag: "portal list row, Space", drive: portalRow, key: Qt.Key_Space },
                { tag: "Send Surveys, Enter", drive: sendSurveys, key: Qt.Key_Return },
                { tag: "Ctrl+Q keeps the draft", drive: ctrlQ }
            ];
        }

        function test_byKeyboard(data) {
            data.drive(data);
        }
    }
}
