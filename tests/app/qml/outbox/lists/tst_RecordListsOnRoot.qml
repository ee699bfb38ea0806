import QtQuick 2.9
import QtQuick.Controls 1.4
import QtTest 1.2
import Terrix.Velkit 1.0

import "../../../../../app/qml/template"
import "../../root/Support.js" as Support
import "../OutboxSupport.js" as OutboxSupport

// The survey information page and its record lists on the program's root:
// the lists share the root's surveys database with every other page, so each
// refresh writes its own filter first.
Item {
    id: root

    width: 480
    height: 640

    Component {
        id: appComponent

        SurveyApp {
            width: 480
            height: 640
        }
    }

    TestCase {
        id: testCase

        property var app
        property var stackView
        property var database
        property var infoPage
        property string surveyPath

        name: "RecordListsOnRoot"
        when: windowShown

        // Waits until the stack has come to the page the test expects (a
        // predicate) and stopped moving: a page can be pushed or popped a
        // turn after the action that asks for it.
        function settled(reached) {
            tryVerify(function () {
                return reached() && !stackView.busy;
            }, 5000, "the stack did not come to the page");
        }

        function onPage(item) {
            return function () { return stackView.currentItem === item; };
        }

        function offPage(item) {
            return function () { return stackView.currentItem !== item; };
        }

        function atDepth(depth) {
            return function () { return stackView.depth === depth; };
        }

        // The root, its database emptied, with the survey "Trees" open on its
        // information page.
        function init() {
            wait(0);
            Support.reset();
            surveyPath = OutboxSupport.addSurvey("treesform", "Trees", { "id": "treesform", "title": "Trees <b>&</b> Shrubs" });
            app = createTemporaryObject(appComponent, root);
            // The start finishes after the first frame, with the silent
            // sign-in reading the portal's settings: the test's own portal
            // comes after it.
            tryCompare(app, "started", true);
            stackView = findChild(app, "mainStackView");
            database = app.surveysModel;
            database.reinitialize();
            settled(onPage(stackView.galleryItem));
            stackView.galleryItem.selected(surveyPath, false, -1, null);
            settled(offPage(stackView.galleryItem));
            infoPage = stackView.currentItem;
            compare(infoPage.surveyPath, surveyPath);
        }

        function add(status, options) {
            return OutboxSupport.addRecord(database, surveyPath, status, options);
        }

        // The page's layout places rows on its next polish.
        function shown(item, name) {
            var target = null;
            tryVerify(function () {
                target = findChild(item, name);
                return target && target.visible && target.width > 0 && target.height > 0;
            }, 3000, name);
            return target;
        }

        // A list that refreshes while the window renders makes its rows
        // anew: the click goes to the row as it is after rendering.
        function click(item, name) {
            waitForRendering(shown(item, name));
            mouseClick(shown(item, name), 10, 10);
        }

        // The list page above the information page, once it has read its
        // records again (a moment after it comes on top, making its rows anew).
        function openList(actionName) {
            click(infoPage, actionName);
            settled(function () {
                var list = stackView.currentItem;
                return list !== infoPage && !findChild(list, "refreshTimer").running;
            });
            return stackView.currentItem;
        }

        function snippets(list) {
            var texts = [];
            for (var i = 0; i < database.count; i++)
                texts.push(database.get(i).snippet);
            return texts.sort();
        }

        // A list page that comes back on top reads its own records again
        // 10 ms later, with its filter written into the shared database
        // first: another list (here the outbox) left its own there.
        function test_refreshOnReturnWritesFilter() {
            add(database.statusDraft, { "snippet": "draft 1" });
            add(database.statusComplete, { "snippet": "done" });
            var drafts = openList("draftsAction");
            compare(drafts.title, "Trees <b>&</b> Shrubs Drafts");
            compare(snippets(), ["draft 1"]);

            stackView.submitSurveys(surveyPath, false, true);
            settled(atDepth(4));
            var outbox = stackView.currentItem;
            compare(database.statusFilter, database.statusComplete);
            compare(database.statusFilter2, database.statusSubmitError);
            compare(snippets(), ["done"]);

            add(database.statusDraft, { "snippet": "draft 2" });
            outbox.closePage();
            tryVerify(function () {
                return stackView.currentItem === drafts && !stackView.busy;
            }, 3000);
            tryCompare(database, "statusFilter", database.statusDraft, 1000);
            compare(database.statusFilter2, database.statusDraft);
            tryVerify(function () {
                return snippets().join() === "draft 1,draft 2";
            }, 1000);
            compare(drafts.surveysListView.count, 2);
        }

        // A list that is empty when its page comes back closes the page,
        // back to the information page, whose counts follow.
        function test_emptiedListClosesOnReturn() {
            var draft = add(database.statusDraft, { "snippet": "draft" });
            add(database.statusComplete, { "snippet": "done" });
            var drafts = openList("draftsAction");
            stackView.submitSurveys(surveyPath, false, true);
            settled(offPage(drafts));
            database.deleteSurvey(draft);
            stackView.currentItem.closePage();
            tryVerify(function () {
                return stackView.currentItem === infoPage && !stackView.busy;
            }, 3000);
            compare(findChild(infoPage, "draftsAction").visible, false);
            compare(infoPage.enabledCount, 2);
        }

        // Each list shows its statuses' icons and the favourite's star.
        function test_rowsShowStatusAndFavourite_data() {
            return [
                { tag: "drafts", action: "draftsAction", icons: ["clipboard-draft.png"] },
                { tag: "outbox", action: "outboxAction", icons: ["clipboard-ok.png", "cloud-error.png"] },
                { tag: "sent", action: "sentAction", icons: ["cloud-ok.png"] }
            ];
        }

        function test_rowsShowStatusAndFavourite(data) {
            add(database.statusDraft, { "snippet": "draft", "favorite": true });
            add(database.statusComplete, { "snippet": "done" });
            add(database.statusSubmitted, { "snippet": "sent" });
            add(database.statusSubmitError, { "snippet": "failed", "statusText": "{\"code\":1}" });
            var list = openList(data.action).surveysListView;
            tryCompare(list, "count", data.icons.length);
            var icons = [];
            for (var i = 0; i < list.count; i++) {
                var rowItem = null;
                tryVerify(function () {
                    rowItem = findChild(list, "surveyRow" + i);
                    return rowItem !== null;
                }, 3000, "surveyRow" + i);
                var source = String(findChild(rowItem, "statusImage").source);
                icons.push(source.slice(source.lastIndexOf("/") + 1));
                var star = findChild(rowItem, "favoriteImage");
                compare(star.visible, data.action === "draftsAction", "favourite star");
            }
            compare(icons.sort(), data.icons);
        }

        // A record asks according to its status before it opens, with these
        // texts; a draft opens at once. "Yes" opens the record in the form,
        // also when the list has read its records again meanwhile.
        function test_questionOfEachStatus_data() {
            return [
                { tag: "complete", action: "outboxAction", status: 1, title: "Completed Survey",
                  text: "This survey has already been completed.", informative: "",
                  question: "Do you want to continue and edit this survey?" },
                { tag: "sent", action: "sentAction", status: 2, title: "Sent Survey",
                  text: "This survey has already been sent. If you choose to edit this survey it will be stored as a new survey.",
                  informative: "", question: "Do you want to continue and edit this survey?" },
                { tag: "send error", action: "outboxAction", status: 3, title: "Send Error",
                  text: "This survey was not able to be sent due to the following error:",
                  statusText: "[{\"code\":1000,\"description\":\"Field colour not found\"},{\"code\":2}]",
                  informative: "Code 1000\nField colour not found", question: "Do you want to edit this survey?" },
                { tag: "draft", action: "draftsAction", status: 0 }
            ];
        }

        function test_questionOfEachStatus(data) {
            var rowid = add(data.status, { "snippet": "the record", "statusText": data.statusText });
            var list = openList(data.action);
            var depth = stackView.depth;
            click(list.surveysListView, "surveyRow0");
            var panel = list.confirmPanel;
            if (data.title) {
                tryCompare(panel, "visible", true);
                compare(panel.title, data.title);
                compare(panel.text, data.text);
                compare(panel.informativeText, data.informative);
                compare(panel.question, data.question);
                compare(stackView.depth, depth);
                list.refreshList();
                panel.button1Callback();
            }
            settled(atDepth(depth + 1));
            compare(stackView.currentItem.rowid, rowid);
            compare(stackView.currentItem.surveyPath, surveyPath);
        }

        // A record whose form is gone does not open: the question names it.
        function test_recordOfMissingForm() {
            add(database.statusComplete, { "snippet": "orphan" });
            var outbox = openList("outboxAction");
            outbox.editSurvey({ "rowid": 1, "name": "Gone & <i>lost</i>", "path": "/nowhere/Gone.xml", "data": {},
                                "favorite": 0 });
            compare(outbox.confirmPanel.title, "Survey Load Error");
            compare(outbox.confirmPanel.text, "Unable to load survey <b>Gone &amp; &lt;i&gt;lost&lt;/i&gt;</b>");
            compare(stackView.currentItem, outbox);
        }

        // Deleting asks first: "No" keeps the record; "Yes" removes it and
        // the emptied list closes.
        function test_deleteAsksFirst() {
            var draft = add(database.statusDraft, { "snippet": "draft" });
            var drafts = openList("draftsAction");
            var panel = findChild(app, "deletePanel");
            click(drafts.surveysListView, "deleteButton");
            tryCompare(panel, "visible", true);
            compare(panel.text, "This action will delete the selected survey");
            compare(panel.question, "Are you sure you want to delete the survey?");
            verify(OutboxSupport.row(database, draft));
            click(panel, "button2");
            tryCompare(panel, "visible", false);
            verify(OutboxSupport.row(database, draft));
            compare(stackView.currentItem, drafts);

            click(drafts.surveysListView, "deleteButton");
            tryCompare(panel, "visible", true);
            panel.button1Callback();
            compare(OutboxSupport.row(database, draft), null);
            tryVerify(function () {
                return stackView.currentItem === infoPage && !stackView.busy;
            }, 3000);
        }

        // The information page's outbox goes above it, so leaving the outbox
        // returns there; the sent list's "Empty Sent Surveys" asks, then
        // removes this survey's sent records only.
        function test_outboxAboveAndEmptySent() {
            add(database.statusComplete, { "snippet": "done" });
            add(database.statusSubmitted, { "snippet": "sent" });
            var otherPath = OutboxSupport.addSurvey("other", "Other", {});
            var other = OutboxSupport.addRecord(database, otherPath, database.statusSubmitted, {});
            var depth = stackView.depth;
            var outbox = openList("outboxAction");
            compare(stackView.depth, depth + 1);
            compare(outbox.autoSubmit, false);
            verify(outbox.objectCache === app.objectCache);
            outbox.closePage();
            settled(onPage(infoPage));

            var sent = openList("sentAction");
            compare(sent.showDelete, false);
            click(sent, "listActionButton");
            tryCompare(sent.confirmPanel, "visible", true);
            compare(sent.confirmPanel.text, "This action will delete the sent surveys of <b>Trees &lt;b&gt;&amp;&lt;/b&gt; Shrubs</b> from this device.");
            compare(database.statusCount(surveyPath, database.statusSubmitted), 1);
            sent.confirmPanel.button1Callback();
            settled(onPage(infoPage));
            compare(database.statusCount(surveyPath, database.statusSubmitted), 0);
            verify(OutboxSupport.row(database, other));
        }

        // "Download Maps" is offered only online and for a survey with map
        // packages.
        function test_downloadMapsOffered() {
            function item() {
                return Support.menuItem(infoPage, "Download Maps");
            }
            compare(item().visible, false);
            var info = { "displayInfo": { "map": { "mapTypes": { "mapSources": [
                { "name": "Park", "url": "https://www.terrix.com/home/item.html?id=abc123" }] } } } };
            Velkit.fileFolder("~/Terrix/My Surveys/treesform").writeJsonFile("Trees.info", info);
            stackView.pop();
            settled(onPage(stackView.galleryItem));
            stackView.galleryItem.selected(surveyPath, false, -1, null);
            settled(offPage(stackView.galleryItem));
            infoPage = stackView.currentItem;
            compare(infoPage.surveyInfo.mapPackages.count, 1);
            compare(item().visible, Velkit.network.isOnline);
        }

        // "Delete Survey" asks, removes the records and the folder, and the
        // gallery lists the surveys without it.
        function test_deleteSurvey() {
            add(database.statusDraft, { "snippet": "draft" });
            var keptPath = OutboxSupport.addSurvey("kept", "Kept", {});
            app.surveysFolder.update();
            compare(app.surveysFolder.forms.length, 2);
            Support.menuItem(infoPage, "Delete Survey").trigger();
            tryCompare(infoPage.confirmPanel, "visible", true);
            compare(infoPage.confirmPanel.text,
                    "This action will delete the <b>Trees &lt;b&gt;&amp;&lt;/b&gt; Shrubs</b> survey and all data collected on this device that has not been submitted.");
            verify(Velkit.fileFolder("~/Terrix/My Surveys").fileExists("treesform"));
            infoPage.confirmPanel.button1Callback();
            settled(onPage(stackView.galleryItem));
            verify(!Velkit.fileFolder("~/Terrix/My Surveys").fileExists("treesform"));
            compare(database.surveyCount(surveyPath), 0);
            tryCompare(app.surveysFolder, "forms", ["kept/Kept.xml"]);
            verify(Velkit.fileFolder("~/Terrix/My Surveys").fileExists("kept/Kept.xml"));
        }
    }
}
