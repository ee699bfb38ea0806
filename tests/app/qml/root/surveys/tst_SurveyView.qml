import QtQuick 2.5
import QtQuick.Controls 1.4
import QtTest 1.1
import Terrix.Velkit 1.0

import "../../../../../app/qml/template"
import "../Support.js" as Support
import "../TreesForm.js" as TreesForm

// The survey view on the application root, with a survey form in the
// surveys folder and the real surveys database.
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

    TestCase {
        id: testCase

        name: "SurveyView"
        when: windowShown

        property var app
        property string formPath

        function init() {
            wait(0);
            Support.reset();
            var folder = Velkit.fileFolder(Support.kSurveysPath + "/a1b2c3");
            folder.makeFolder();
            folder.writeTextFile("Trees.xml", TreesForm.kText);
            formPath = folder.filePath("Trees.xml");
            app = createTemporaryObject(appComponent, root);
            // The start finishes after the first frame, with the silent
            // sign-in reading the portal's settings: the test's own portal
            // comes after it.
            tryCompare(app, "started", true);
            app.surveysModel.reinitialize();
        }

        function stack() {
            return findChild(app, "mainStackView");
        }

        // Opens the survey as the gallery's press-and-hold does; the
        // properties of a record list's opening are set before the form
        // loads. Waits for the form.
        function openView(parameters, properties) {
            var stackView = stack();
            tryVerify(function () { return !stackView.busy; }, 3000);
            var depth = stackView.depth;
            stackView.galleryItem.selected(formPath, true, -1, parameters || null);
            var view = stackView.currentItem;
            Object.keys(properties || {}).forEach(function (key) { view[key] = properties[key]; });
            verify(findChild(view, "loadingPanel").visible, "Loading Survey shows first");
            compare(findChild(view, "loadingPanel").text, "Loading Survey");
            tryVerify(function () { return view.xform && view.xform.status === view.xform.statusReady; }, 5000);
            tryVerify(function () { return !stackView.busy; }, 3000);
            compare(stackView.depth, depth + 1);
            return view;
        }

        function panel(view) {
            return findChild(view, "confirmPanel");
        }

        function rows() {
            var list = [];
            app.surveysModel.db.readTransaction(function (tx) {
                var result = tx.executeSql("SELECT rowid, * FROM Surveys ORDER BY rowid");
                for (var i = 0; i < result.rows.length; i++)
                    list.push(result.rows.item(i));
            });
            return list;
        }

        function answer(view, field, value) {
            var values = {};
            values[field] = value;
            view.xform.setValues(undefined, values);
        }

        function test_linkParameters() {
            var view = openView({ "field:species": "oak", "Field:note": "ignored", "center": "34.05,-117.19,9" });
            compare(view.initialValues, { species: "oak" });
            compare(view.initialPosition.latitude, 34.05);
            compare(view.initialPosition.longitude, -117.19);
            var data = view.xform.formData.instance.trees;
            compare(data.species, "oak");
            compare(data.note, "preset");
        }

        function test_parametersWithoutFields() {
            var view = openView({ "itemId": "a1b2c3", "center": "12" });
            compare(view.initialValues, null);
            compare(view.initialPosition, null);
        }

        // A form that did not load refuses to be saved, completed or
        // printed; closing still works.
        function test_formThatFailedToLoad() {
            Velkit.fileFolder(Support.kSurveysPath + "/a1b2c3").writeTextFile("Trees.xml", "<h:html");
            var stackView = stack();
            var depth = stackView.depth;
            stackView.galleryItem.selected(formPath, true, -1, { "field:species": "secret-value" });
            var view = stackView.currentItem;
            tryVerify(function () { return view.xform && view.xform.status === view.xform.statusError; }, 5000);
            tryVerify(function () { return !findChild(view, "loadingPanel").visible; });
            var confirm = panel(view);
            view.xform.saveValidate();
            compare(confirm.title, "The survey could not be loaded");
            view.xform.saveDraft();
            view.xform.printSend();
            compare(rows().length, 0);
            mouseClick(findChild(view, "closeButton"));
            compare(confirm.title, "Confirm Close");
            compare(confirm.button3Text, "");
            confirm.button1Callback();
            tryVerify(function () { return stackView.depth === depth; });
        }

        function test_closeQuestion_data() {
            return [
                { tag: "close", button: 1, rows: 0, popped: true },
                { tag: "continue", button: 2, rows: 0, popped: false },
                { tag: "draft", button: 3, rows: 1, popped: true }
            ];
        }

        function test_closeQuestion(data) {
            var stackView = stack();
            var view = openView();
            var depth = stackView.depth;
            answer(view, "species", "ash");
            mouseClick(findChild(view, "closeButton"));
            var confirm = panel(view);
            tryVerify(function () { return confirm.visible; });
            compare(confirm.title, "Confirm Close");
            verify(confirm.button3Text.indexOf("Drafts") >= 0);
            var callback = [confirm.button1Callback, confirm.button2Callback, confirm.button3Callback][data.button - 1];
            if (callback)
                callback();
            compare(stackView.depth, data.popped ? depth - 1 : depth);
            var stored = rows();
            compare(stored.length, data.rows);
            if (data.rows) {
                compare(stored[0].status, 0);
                compare(stored[0].statusText, "");
                compare(stored[0].favorite, 0);
                compare(stored[0].path, formPath);
            }
        }

        // A form in which nothing was answered closes at once: there is
        // nothing to lose. One answered and put back asks again.
        function test_closeUnansweredForm() {
            var stackView = stack();
            var view = openView();
            var depth = stackView.depth;
            tryVerify(function () { return view.xform.readyInstance !== ""; });
            mouseClick(findChild(view, "closeButton"));
            tryCompare(stackView, "depth", depth - 1);
            compare(rows().length, 0);

            view = openView();
            tryVerify(function () { return view.xform.readyInstance !== ""; });
            answer(view, "species", "ash");
            mouseClick(findChild(view, "closeButton"));
            var confirm = panel(view);
            tryVerify(function () { return confirm.visible; });
            compare(confirm.title, "Confirm Close");
            confirm.button1Callback();
            tryCompare(stackView, "depth", depth - 1);
        }

        function test_okShowsValidationMessage() {
            var view = openView();
            mouseClick(findChild(view, "okButton"));
            var confirm = panel(view);
            tryVerify(function () { return confirm.visible; });
            verify(confirm.title.indexOf("is required.") >= 0, confirm.title);
            compare(confirm.button1Text, "Ok");
            compare(confirm.button2Text, "");
            compare(confirm.button3Text, "");
            compare(rows().length, 0);
        }

        function test_completed_data() {
            return [
                { tag: "online, send later", online: true, button: 1, status: 1, outbox: false },
                { tag: "online, send now", online: true, button: 2, status: 1, outbox: true },
                { tag: "online, continue", online: true, button: 3, status: -1, outbox: false },
                { tag: "offline, ok", online: false, button: 1, status: 1, outbox: false }
            ];
        }

        function test_completed(data) {
            var stackView = stack();
            var view = openView();
            var depth = stackView.depth;
            view.online = data.online;
            answer(view, "species", "elm");
            mouseClick(findChild(view, "okButton"));
            var confirm = panel(view);
            tryVerify(function () { return confirm.visible; });
            compare(confirm.title, "Survey Completed");
            if (data.online) {
                compare([confirm.button1Text, confirm.button2Text, confirm.button3Text],
                        ["Send Later", "Send <b>Now</b>", "<b>Continue</b> this survey"]);
            } else {
                compare([confirm.button1Text, confirm.button2Text, confirm.button3Text], ["Ok", "", ""]);
                compare(confirm.informativeText, "The survey has been saved in the outbox.");
            }
            var callback = [confirm.button1Callback, confirm.button2Callback, confirm.button3Callback][data.button - 1];
            if (callback)
                callback();
            tryVerify(function () { return !stackView.busy; }, 3000);
            var stored = rows();
            if (data.status < 0) {
                compare(stored.length, 0);
                compare(stackView.currentItem, view);
                compare(view.xform.formData.instance.trees.species, "elm");
                return;
            }
            compare(stored.length, 1);
            compare(stored[0].status, data.status);
            compare(JSON.parse(stored[0].data).trees.species, "elm");
            if (data.outbox) {
                // The outbox takes the view's place; its run then asks for
                // a sign-in, whose page may come on top.
                var outbox = stackView.get(depth - 1, true);
                verify(outbox !== view, "the outbox takes the view's place");
                compare(outbox.autoSubmit, true);
                compare(outbox.surveyPath, formPath);
            } else {
                compare(stackView.depth, depth - 1);
            }
        }

        function test_existingRecordUpdatesItsRow_data() {
            return [
                { tag: "draft", status: 0, rows: 1 },
                { tag: "sent record is stored anew", status: 2, rows: 2 }
            ];
        }

        function test_existingRecordUpdatesItsRow(data) {
            var database = app.surveysModel;
            var saved = { name: "Trees", path: formPath, status: data.status, data: { trees: { species: "ash", note: "" } },
                feature: "[]", snippet: "" };
            database.addRow(saved);
            var view = openView(null, { rowid: saved.rowid, rowData: saved.data, rowStatus: data.status });
            verify(view.reviewMode);
            compare(view.xform.formData.instance.trees.species, "ash");
            view.online = false;
            answer(view, "species", "beech");
            view.xform.saveValidate();
            panel(view).button1Callback();
            var stored = rows();
            compare(stored.length, data.rows);
            compare(stored[0].status, data.status === 2 ? 2 : 1);
            compare(JSON.parse(stored[stored.length - 1].data).trees.species, "beech");
            if (data.status === 2)
                compare(JSON.parse(stored[0].data).trees.species, "ash", "the sent row stays as it was sent");
        }

        // Asked to save by the session manager (before a logout, which may
        // yet be cancelled), the program keeps the open form as a draft and
        // the form stays open on it: saving it again, as a draft or
        // complete, rewrites that row.
        function test_keptDraftIsSavedAgain_data() {
            return [
                { tag: "draft", complete: false, status: 0 },
                { tag: "complete", complete: true, status: 1 }
            ];
        }

        function test_keptDraftIsSavedAgain(data) {
            var stackView = stack();
            var view = openView();
            var depth = stackView.depth;
            tryVerify(function () { return view.xform.readyInstance !== ""; });
            answer(view, "species", "ash");
            verify(app.keepUnsavedRecords());
            compare(stackView.currentItem, view, "the form stays open");
            var stored = rows();
            compare(stored.length, 1);
            compare(stored[0].status, 0);
            compare(JSON.parse(stored[0].data).trees.species, "ash");
            compare(view.rowid, stored[0].rowid);
            // Nothing changed since: a second request adds nothing.
            verify(app.keepUnsavedRecords());
            compare(rows().length, 1);

            answer(view, "species", "elm");
            if (data.complete) {
                view.online = false;
                view.xform.saveValidate();
                panel(view).button1Callback();
            } else {
                mouseClick(findChild(view, "closeButton"));
                var confirm = panel(view);
                tryVerify(function () { return confirm.visible; });
                confirm.button3Callback();
            }
            tryCompare(stackView, "depth", depth - 1);
            stored = rows();
            compare(stored.length, 1);
            compare(stored[0].status, data.status);
            compare(JSON.parse(stored[0].data).trees.species, "elm");
        }

        // "Confirm Close", then "Save this survey in Drafts" into a Surveys
        // table without the expected columns: the failure and its reason
        // stay shown until dismissed, and the form stays open with its
        // answers.
        function test_failedDraftSaveIsShown() {
            var stackView = stack();
            var view = openView();
            var depth = stackView.depth;
            var database = app.surveysModel.db;
            database.transaction(function (tx) {
                tx.executeSql("DROP TABLE Surveys");
                tx.executeSql("CREATE TABLE Surveys (name TEXT)");
            });
            try {
                answer(view, "species", "yew");
                var confirm = panel(view);
                mouseClick(findChild(view, "closeButton"));
                tryCompare(confirm, "title", "Confirm Close");
                // The panel's fade joins its object tree once it has run.
                var fade = findChild(confirm, "fade");
                verify(fade, "fade");
                tryCompare(fade, "running", false, 1000);
                mouseClick(findChild(confirm, "button3"));

                tryCompare(confirm, "title", "The survey could not be saved");
                verify(confirm.text.indexOf("column") >= 0, confirm.text);
                tryCompare(fade, "running", false, 1000);
                compare(confirm.opacity, 1);
                compare(stackView.depth, depth);
                compare(stackView.currentItem, view);
                compare(view.xform.formData.instance.trees.species, "yew");

                mouseClick(findChild(confirm, "button1"));
                tryCompare(confirm, "visible", false, 1000);
                compare(stackView.currentItem, view);
            } finally {
                // The next test's program makes the table anew.
                database.transaction(function (tx) {
                    tx.executeSql("DROP TABLE Surveys");
                });
            }
        }

        function test_favoriteAndPaste() {
            var view = openView();
            var favoriteItem = findChild(view, "favoriteItem");
            var pasteItem = findChild(view, "pasteItem");
            verify(favoriteItem.visible);
            verify(!pasteItem.visible, "no favourite yet");
            compare(favoriteItem.text, "Set as favorite answers");
            favoriteItem.trigger();
            verify(view.newFavorite);
            compare(favoriteItem.text, "Clear as favorite answers");
            answer(view, "species", "fir");
            view.online = false;
            view.xform.saveValidate();
            panel(view).button1Callback();
            compare(app.surveysModel.getFavorite(formPath).data.trees.species, "fir");

            var next = openView();
            var paste = findChild(next, "pasteItem");
            verify(paste.visible);
            paste.trigger();
            compare(next.xform.formData.instance.trees.species, "fir");

            var own = openView(null, { rowid: 1, rowData: { trees: { species: "fir" } }, isCurrentFavorite: true });
            verify(!findChild(own, "favoriteItem").visible);
            verify(!findChild(own, "pasteItem").visible);
        }

        function test_languageItems() {
            var view = openView();
            var items = [];
            for (var i = 0; i < view.xform.actionsMenu.items.length; i++)
                items.push(view.xform.actionsMenu.items[i]);
            compare(items.length, 5);
            var languages = [items[2].language, items[3].language, items[4].language];
            compare(languages, view.xform.languages);
            var current = items.filter(function (item, index) { return index >= 2 && item.checked; });
            compare(current.length, 1);
            compare(current[0].language, view.xform.language);
            items[4].trigger();
            compare(view.xform.language, items[4].language);
        }
    }
}
