import QtQuick 2.9
import QtQuick.Controls 1.4
import QtQuick.Window 2.2
import QtTest 1.2
import Terrix.Velkit 1.0
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/template"
import "../Support.js" as Support
import "../../outbox/OutboxSupport.js" as OutboxSupport

// A survey form's questions and the program's delete questions by keys
// alone, in a real window: each row sets a form or a record list up, then
// only key events drive it, and the row checks what the user sees (the rows
// and answers left in the record or the database, the item with the focus
// and its ring, how many questions are up, the page on top).
Item {
    id: root

    width: 420
    height: 760

    Component {
        id: shellComponent

        SurveyApp {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        id: testCase

        name: "FormKeys"
        when: windowShown

        property var shell
        property string formPath

        readonly property string kForm: '<?xml version="1.0"?>\n'
            + '<h:html xmlns="http://www.w3.org/2002/xforms" xmlns:h="http://www.w3.org/1999/xhtml">\n'
            + '  <h:head><h:title>Plot</h:title><model><instance><plot id="plot">'
            + '<kind/><seen><what/></seen><day/><after/><where/></plot></instance>\n'
            + '    <bind nodeset="/plot/kind" type="select1" required="true()"/>\n'
            + '    <bind nodeset="/plot/seen/what" type="string"/>\n'
            + '    <bind nodeset="/plot/day" type="date"/>\n'
            + '    <bind nodeset="/plot/after" type="string"/>\n'
            + '    <bind nodeset="/plot/where" type="geopoint"/>\n'
            + '  </model></h:head>\n'
            + '  <h:body><select1 ref="/plot/kind"><label>Kind</label>'
            + '<item><label>Oak</label><value>oak</value></item>'
            + '<item><label>Ash</label><value>ash</value></item>'
            + '<item><label>Elm</label><value>elm</value></item></select1>\n'
            + '    <group ref="/plot/seen"><label>Seen</label><repeat nodeset="/plot/seen">\n'
            + '      <input ref="/plot/seen/what"><label>What</label></input></repeat></group>\n'
            + '    <input ref="/plot/day"><label>Day</label></input>\n'
            + '    <input ref="/plot/after"><label>After</label></input>\n'
            + '    <input ref="/plot/where"><label>Where</label></input></h:body>\n'
            + '</h:html>\n'

        function init() {
            wait(0);
            // The pointer away from the buttons: a hovered button shows no ring.
            mouseMove(root, root.width / 2, 2);
            Support.reset();
            Support.useClosedPortal();
            var folder = Velkit.fileFolder(Support.kSurveysPath + "/p1o2t3");
            folder.makeFolder();
            folder.writeTextFile("Plot.xml", kForm);
            folder.writeJsonFile("Plot.itemInfo", { id: "p1o2t3", title: "Plot" });
            formPath = folder.filePath("Plot.xml");
            shell = createTemporaryObject(shellComponent, root);
            tryCompare(shell, "started", true);
            shell.portal.portalUrl = "http://127.0.0.1:9";
            shell.surveysModel.reinitialize();
            tryVerify(function () { return !stack().busy && stack().galleryItem; }, 5000, "no gallery");
        }

        function stack() {
            return findChild(shell, "mainStackView");
        }

        function pageReached(reached, what) {
            tryVerify(function () {
                return !stack().busy && stack().currentItem && reached(stack().currentItem);
            }, 10000, what);
            return stack().currentItem;
        }

        function focusItem() {
            return root.Window.activeFocusItem;
        }

        // Whether the keyboard's focus is on the item or inside it.
        function holdsFocus(item) {
            for (var at = focusItem(); at; at = at.parent) {
                if (at === item)
                    return true;
            }
            return false;
        }

        function pressUntil(key, reached, what) {
            for (var i = 0; i < 40 && !reached(); i++)
                keyClick(key, key === Qt.Key_Backtab ? Qt.ShiftModifier : Qt.NoModifier);
            verify(reached(), what);
        }

        function tabTo(item, what) {
            pressUntil(Qt.Key_Tab, function () { return item.activeFocus; }, "Tab does not reach " + what);
        }

        // The key pressed, or held down so that it repeats.
        function press(key, held) {
            if (held)
                TestKeys.hold(root.Window.window, key, 5);
            else
                keyClick(key);
        }

        function typeText(text) {
            for (var i = 0; i < text.length; i++)
                keyClick(text[i]);
        }

        function pixel(image, item, x, y) {
            var at = item.mapToItem(root, x, y);
            return String(image.pixel(Math.round(at.x), Math.round(at.y)));
        }

        function openForm() {
            stack().galleryItem.selected(formPath, true, -1, null);
            var view = pageReached(function (page) { return !!page.xform; }, "no form");
            tryVerify(function () { return view.xform.status === view.xform.statusReady; }, 5000);
            return view;
        }

        function controlOf(view, nodeset) {
            var node = view.xform.controlNodes[nodeset];
            verify(node && node.control, "no control for " + nodeset);
            return node.control;
        }

        // The questions titled so that are up over the window.
        function questions(title) {
            var found = [];
            for (var i = 0; i < shell.children.length; i++) {
                var child = shell.children[i];
                if (child.visible && child.opacity > 0 && child.title === title)
                    found.push(child);
            }
            return found;
        }

        // The items of that object name inside the item, in the order of
        // its children.
        function itemsNamed(item, name) {
            var found = item.objectName === name ? [item] : [];
            for (var i = 0; i < item.children.length; i++)
                found = found.concat(itemsNamed(item.children[i], name));
            return found;
        }

        // What the record reads for a question without an answer.
        function unanswered(value) {
            return value === undefined || value === null || value === "";
        }

        function repeatAnswers(view) {
            var rows = view.xform.formData.instance.plot.seen || [];
            return rows.map(function (row) { return row.what; });
        }

        // A repeat of one or two rows, its ✕ pressed by Enter on the row
        // `at`; then the keys go to the question, which stays the only one,
        // and the rows left and the focus are checked.
        function repeatDelete(data) {
            var view = openForm();
            var rowText = findChild(view, "rowText");
            tryCompare(rowText, "text", "1 of 1");
            var what = controlOf(view, "/plot/seen/what").textField;
            tabTo(what, "the repeat's question");
            typeText("first");
            if (data.rows === 2) {
                tabTo(findChild(view, "addRowButton"), "the repeat's +");
                keyClick(Qt.Key_Return);
                tryCompare(rowText, "text", "2 of 2");
                pressUntil(Qt.Key_Backtab, function () { return what.activeFocus; }, "Shift+Tab does not reach the question");
                typeText("second");
            }
            if (data.at === 0) {
                var previous = findChild(view, "previousButton");
                tabTo(previous, "the repeat's ‹");
                keyClick(Qt.Key_Space);
                tryCompare(rowText, "text", "1 of 2");
            }
            var remove = findChild(view, "deleteButton");
            tabTo(remove, "the repeat's ✕");
            var before = repeatAnswers(view);
            press(Qt.Key_Return, data.held);
            var question = null;
            tryVerify(function () { question = questions("Confirm Delete")[0]; return !!question; }, 3000, "no question");
            tryVerify(function () { return holdsFocus(question); }, 2000, "the question has not the focus");
            data.keys.forEach(function (key) {
                compare(questions("Confirm Delete").length, 1, "a second question is up");
                keyClick(key, key === Qt.Key_Backtab ? Qt.ShiftModifier : Qt.NoModifier);
            });
            tryVerify(function () { return questions("Confirm Delete").length === 0; }, 3000, "the question stays");
            var left = data.left === "all" ? before : data.left;
            compare(repeatAnswers(view), left);
            if (left.length > 0)
                verify(rowText.text.endsWith(" of " + left.length), rowText.text);
            var back = findChild(view, data.focus);
            tryVerify(function () { return back.activeFocus; }, 2000, "the focus is not back on the repeat's " + data.focus);
            compare(stack().currentItem, view, "the form closed");
        }

        // The form's ✓ raises the required choice's message; closed by the
        // key, it leaves the focus ringed on a choice, where a key picks.
        function choiceFocus(data) {
            var view = openForm();
            tabTo(findChild(view, "okButton"), "the form's ✓");
            keyClick(Qt.Key_Return);
            var message = findChild(view, "confirmPanel");
            tryVerify(function () { return message.visible && message.title.indexOf("is required") >= 0; }, 3000,
                      "no required message");
            tryVerify(function () { return holdsFocus(message); }, 2000, "the message has not the focus");
            keyClick(data.close);
            tryVerify(function () { return !message.visible; }, 3000, "the message stays");
            var choices = itemsNamed(controlOf(view, "/plot/kind"), "radioButton");
            compare(choices.length, 3);
            tryVerify(function () { return choices[0].activeFocus; }, 2000, "the focus is not on the first choice");
            // The ring: the first indicator's edge is drawn otherwise than
            // the second's, though neither is picked.
            waitForRendering(view);
            var image = grabImage(root);
            var first = findChild(choices[0], "indicatorLoader");
            var second = findChild(choices[1], "indicatorLoader");
            verify(pixel(image, first, 1, first.height / 2) !== pixel(image, second, 1, second.height / 2),
                   "the focused choice shows no ring");
            keyClick(data.pick);
            compare(view.xform.formData.valueById("/plot/kind"), data.value);
            verify(choices[data.value === "oak" ? 0 : 1].activeFocus, "the focus left the picked choice");
        }

        // Enter or Escape closes the calendar and keeps the focus in the
        // date's field, so the next Tab goes to the next question; Space
        // opens it again.
        function dateThenTab(data) {
            var view = openForm();
            var dateField = findChild(view, "dateField");
            var loader = findChild(view, "calendarLoader");
            tabTo(dateField, "the date question");
            tryVerify(function () { return loader.visible && loader.item; }, 3000, "no calendar");
            var start = loader.item.selectedDate;
            keyClick(Qt.Key_Right);
            keyClick(data.key);
            tryVerify(function () { return !loader.visible; }, 3000, "the calendar stays");
            // Space opens it again on the day shown, Escape closes it as it was.
            keyClick(Qt.Key_Space);
            tryVerify(function () { return loader.visible; }, 3000, "Space does not open the calendar again");
            keyClick(Qt.Key_Escape);
            tryVerify(function () { return !loader.visible; }, 3000, "Escape leaves the calendar open");
            keyClick(Qt.Key_Tab);
            var after = controlOf(view, "/plot/after").textField;
            tryVerify(function () { return after.activeFocus; }, 2000, "Tab after the calendar does not reach the next question");
            var stored = view.xform.formData.valueById("/plot/day");
            if (data.key === Qt.Key_Escape) {
                verify(unanswered(stored), "Escape on an empty date stored a day");
            } else {
                var expected = new Date(start.getFullYear(), start.getMonth(), start.getDate() + 1);
                compare(new Date(stored).toDateString(), expected.toDateString());
            }
            compare(stack().currentItem, view, "the form closed");
        }

        // The location question by keys: its card is ringed, the key opens
        // the capture page, whose "Type coordinates" has the focus; the
        // coordinates are typed and OK takes them, or Escape leaves without
        // them. The focus is back on the card after.
        function geopointKeys(data) {
            var view = openForm();
            var location = controlOf(view, "/plot/where");
            var before = grabImage(root);
            pressUntil(Qt.Key_Tab, function () { return holdsFocus(location); }, "Tab does not reach the location question");
            var card = findChild(location, "card");
            tryVerify(function () {
                return pixel(grabImage(root), card, 1, card.height / 2) !== pixel(before, card, 1, card.height / 2);
            }, 2000, "the location question shows no ring");
            keyClick(data.open);
            var page = pageReached(function (item) { return !!findChild(item, "typeCoordinatesButton"); }, "no capture page");
            var typeButton = findChild(page, "typeCoordinatesButton");
            tryVerify(function () { return typeButton.activeFocus; }, 2000, "Type coordinates has not the focus");
            if (data.finish !== Qt.Key_Escape) {
                keyClick(Qt.Key_Return);
                var latitude = findChild(page, "latitudeField");
                tryVerify(function () { return latitude.activeFocus; }, 2000, "the latitude takes no typing");
                typeText("48.5");
                keyClick(Qt.Key_Tab);
                verify(findChild(page, "longitudeField").activeFocus, "Tab does not reach the longitude");
                typeText("11.25");
                // Enter in the field ends its editing only.
                keyClick(Qt.Key_Return);
                compare(stack().currentItem, page, "Enter in a field left the page");
                tabTo(findChild(page, "okButton"), "OK");
                keyClick(data.finish);
            } else {
                keyClick(Qt.Key_Escape);
            }
            pageReached(function (item) { return item === view; }, "the capture page stays");
            var value = view.xform.formData.valueById("/plot/where");
            if (data.finish === Qt.Key_Escape)
                verify(unanswered(value), "Escape kept a location");
            else
                compare([value.y, value.x], [48.5, 11.25]);
            tryVerify(function () { return card.activeFocus; }, 3000, "the focus is not back on the location question");
        }

        // A list's record deleted by keys: Tab rings the row's delete
        // button, Enter asks, and the keys answer the question.
        function listDelete(data) {
            var database = shell.surveysModel;
            var status = data.list === "Outbox" ? database.statusComplete : database.statusDraft;
            OutboxSupport.addRecord(database, formPath, status, { "snippet": "first" });
            OutboxSupport.addRecord(database, formPath, status, { "snippet": "second" });
            if (data.list === "Outbox") {
                stack().submitSurveys(formPath, false, true);
            } else {
                stack().galleryItem.selected(formPath, false, -1, null);
                var info = pageReached(function (page) { return page.surveyPath === formPath; }, "no survey page");
                findChild(info, "draftsAction").action.trigger();
            }
            var list = pageReached(function (page) {
                return page.title === "Plot " + data.list && !findChild(page, "refreshTimer").running
                        && page.surveysListView.count === 2;
            }, "no " + data.list);
            var snippet = database.get(data.index).snippet;
            // The list makes its rows anew when it reads its records again:
            // the button is looked up as it is at each step.
            waitForRendering(list);
            pressUntil(Qt.Key_Tab, function () {
                var rowItem = list.surveysListView.itemAtIndex(data.index);
                return rowItem && findChild(rowItem, "deleteButton").activeFocus;
            }, "Tab does not reach the delete button of " + snippet);
            press(Qt.Key_Return, data.held);
            var panel = findChild(shell, "deletePanel");
            tryVerify(function () { return panel.visible && holdsFocus(panel); }, 3000, "the question has not the focus");
            data.keys.forEach(function (key) {
                keyClick(key);
            });
            tryVerify(function () { return !panel.visible; }, 3000, "the question stays");
            var left = [];
            database.db.readTransaction(function (tx) {
                var rows = tx.executeSql("SELECT snippet FROM Surveys WHERE path = ? ORDER BY snippet", [formPath]).rows;
                for (var i = 0; i < rows.length; i++)
                    left.push(rows.item(i).snippet);
            });
            compare(left, data.kept ? ["first", "second"] : ["first", "second"].filter(function (name) { return name !== snippet; }));
        }

        function escapeLeaves(data) {
            var gallery = stack().galleryItem;
            stack().push({ item: Qt.resolvedUrl("../../../../../app/qml/template/" + data.page) });
            var page = pageReached(function (item) { return item !== gallery; }, "no " + data.page);
            for (var i = 0; i < data.tabs; i++)
                keyClick(Qt.Key_Tab);
            verify(holdsFocus(page), "the page has not the focus");
            keyClick(Qt.Key_Escape);
            pageReached(function (item) { return item === gallery; }, "Escape did not leave " + data.page);
        }

        function test_formKeys_data() {
            return [
                { tag: "repeat ✕, Escape keeps both rows", drive: repeatDelete, rows: 2, keys: [Qt.Key_Escape],
                  left: "all", focus: "deleteButton" },
                { tag: "repeat ✕, Enter deletes the row asked, once", drive: repeatDelete, rows: 2,
                  keys: [Qt.Key_Return], left: ["first"], focus: "deleteButton" },
                { tag: "repeat ✕ on row 1 of 2, Enter deletes row 1", drive: repeatDelete, rows: 2, at: 0,
                  keys: [Qt.Key_Enter], left: ["second"], focus: "deleteButton" },
                { tag: "repeat ✕, Tab Tab to No, Enter", drive: repeatDelete, rows: 2,
                  keys: [Qt.Key_Tab, Qt.Key_Tab, Qt.Key_Return], left: "all", focus: "deleteButton" },
                { tag: "repeat ✕, letters, Shift+Tab to No, Space", drive: repeatDelete, rows: 2,
                  keys: [Qt.Key_X, Qt.Key_Backtab, Qt.Key_Space], left: "all", focus: "deleteButton" },
                { tag: "repeat ✕ of the only row, Enter", drive: repeatDelete, rows: 1, keys: [Qt.Key_Return],
                  left: [], focus: "addRowButton" },
                { tag: "repeat ✕, Enter held, Escape", drive: repeatDelete, rows: 2, held: true,
                  keys: [Qt.Key_Escape], left: "all", focus: "deleteButton" },
                { tag: "required choice, Enter, Space picks", drive: choiceFocus, close: Qt.Key_Return,
                  pick: Qt.Key_Space, value: "oak" },
                { tag: "required choice, Escape, Down picks", drive: choiceFocus, close: Qt.Key_Escape,
                  pick: Qt.Key_Down, value: "ash" },
                { tag: "required choice, Enter, Right picks", drive: choiceFocus, close: Qt.Key_Return,
                  pick: Qt.Key_Right, value: "ash" },
                { tag: "calendar, Enter, Tab", drive: dateThenTab, key: Qt.Key_Return },
                { tag: "calendar, Escape, Tab", drive: dateThenTab, key: Qt.Key_Escape },
                { tag: "location, Enter, typed, OK by Enter", drive: geopointKeys, open: Qt.Key_Return,
                  finish: Qt.Key_Return },
                { tag: "location, Space, typed, OK by Space", drive: geopointKeys, open: Qt.Key_Space,
                  finish: Qt.Key_Space },
                { tag: "location, Enter, Escape", drive: geopointKeys, open: Qt.Key_Return, finish: Qt.Key_Escape },
                { tag: "draft delete, Escape keeps it", drive: listDelete, list: "Drafts", index: 1,
                  keys: [Qt.Key_Escape], kept: true },
                { tag: "draft delete, Enter deletes the one asked", drive: listDelete, list: "Drafts", index: 1,
                  keys: [Qt.Key_Return] },
                { tag: "draft delete, Enter held, Escape", drive: listDelete, list: "Drafts", index: 0, held: true,
                  keys: [Qt.Key_Escape], kept: true },
                { tag: "outbox delete, Escape keeps it", drive: listDelete, list: "Outbox", index: 0,
                  keys: [Qt.Key_Escape], kept: true },
                { tag: "outbox delete, Enter deletes the one asked", drive: listDelete, list: "Outbox", index: 0,
                  keys: [Qt.Key_Return] },
                { tag: "Settings, Escape", drive: escapeLeaves, page: "SettingsPage.qml", tabs: 0 },
                { tag: "Settings, Tab, Escape", drive: escapeLeaves, page: "SettingsPage.qml", tabs: 2 },
                { tag: "About, Escape", drive: escapeLeaves, page: "AboutPage.qml", tabs: 0 }
            ];
        }

        function test_formKeys(data) {
            data.drive(data);
        }
    }
}
