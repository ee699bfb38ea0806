import QtQuick 2.9
import QtQuick.Controls 1.4
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../../app/qml/template"
import "../../../../../app/qml/Portal"
import "../Support.js" as Support

// The shell by keyboard alone, in a real window: each row sets a page or a
// dialog up, then only key events drive it, and the row checks what the
// user sees (the page on top, the dialog gone, the focus ring's pixels, the
// stored answer).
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

        readonly property string kForm: '<?xml version="1.0"?>\n'
            + '<h:html xmlns="http://www.w3.org/2002/xforms" xmlns:h="http://www.w3.org/1999/xhtml">\n'
            + '  <h:head><h:title>Visit</h:title><model><instance><visit id="visit"><note/><day/></visit></instance>\n'
            + '    <bind nodeset="/visit/note" type="string"/><bind nodeset="/visit/day" type="date"/>\n'
            + '  </model></h:head>\n'
            + '  <h:body><input ref="/visit/note"><label>Note</label></input>\n'
            + '    <input ref="/visit/day"><label>Day</label></input></h:body>\n'
            + '</h:html>\n'

        function init() {
            wait(0);
            portalStack.clear();
            Support.reset();
            Support.useClosedPortal();
            var folder = Velkit.fileFolder(Support.kSurveysPath + "/k0e1y2");
            folder.makeFolder();
            folder.writeTextFile("Visit.xml", kForm);
            folder.writeJsonFile("Visit.itemInfo", { id: "k0e1y2", title: "Visit" });
            formPath = folder.filePath("Visit.xml");
        }

        function startShell() {
            shell = createTemporaryObject(shellComponent, root);
            tryCompare(shell, "started", true);
            shell.portal.portalUrl = "http://127.0.0.1:9";
            shell.surveysModel.reinitialize();
            tryVerify(function () { return !stack().busy && stack().galleryItem && tiles().length === 1; }, 5000);
            return shell;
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
                { tag: "date calendar, arrows and Enter", drive: dateCalendar }
            ];
        }

        function test_byKeyboard(data) {
            data.drive(data);
        }
    }
}
