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

    StorageInfo {
        id: storageInfo
    }

    TestCase {
        name: "SettingsPage"
        when: windowShown

        property var app

        function stack() {
            return findChild(app, "mainStackView");
        }

        function settled() {
            tryVerify(function () {
                return !stack().busy;
            }, 3000);
        }

        function openSettings() {
            Support.addSurvey("a1", "Trees");
            app = createTemporaryObject(appComponent, root);
            Support.menuItem(stack().galleryItem, "Settings").trigger();
            settled();
            var page = stack().currentItem;
            compare(page.title, "Settings");
            return page;
        }

        // Pops the page, which commits every tab that was shown.
        function closeSettings() {
            stack().pop({ immediate: true });
            wait(0);
            compare(stack().depth, 1);
        }

        function showTab(page, index) {
            var tabs = findChild(page, "settingsTab");
            tabs.currentIndex = index;
            var tab = tabs.getTab(index);
            tryVerify(function () {
                return tab.item !== null;
            });
            return tab.item;
        }

        function init() {
            wait(0);
            Support.reset();
            externalUrls.clear();
        }

        function test_tabs() {
            var page = openSettings();
            var tabs = findChild(page, "settingsTab");
            compare(tabs.count, 4);
            compare([0, 1, 2, 3].map(function (i) {
                return tabs.getTab(i).title;
            }), ["Text", "Map", "Advanced", "Diagnostics"]);
            compare(page.actionButton.visible, true);
            verify(String(Support.menuItem(page, "Map Library").iconSource).endsWith("/images/maps-folder.png"));
        }

        // A value equal to its default removes the key.
        function test_textScaleCommittedOnClose_data() {
            return [
                { tag: "untouched", value: undefined, stored: undefined, app: 1 },
                { tag: "default", value: 1.0, stored: undefined, app: 1 },
                { tag: "larger", value: 1.5, stored: 1.5, app: 1.5 },
                { tag: "step sum", value: 1.05 + 0.05 + 0.05, stored: 1.15, app: 1.15 }
            ];
        }

        function test_textScaleCommittedOnClose(data) {
            var page = openSettings();
            app.settings.setValue("textScaleFactor", 1.3);
            var tab = showTab(page, 0);
            var slider = findChild(tab, "textScaleSlider");
            compare(slider.value, 1);
            if (data.value !== undefined)
                slider.value = data.value;
            compare(app.settings.value("textScaleFactor"), 1.3);

            closeSettings();
            compare(app.textScaleFactor, data.app);
            if (data.stored === undefined)
                verify(!app.settings.contains("textScaleFactor"));
            else
                compare(app.settings.value("textScaleFactor"), data.stored);
        }

        function test_textScaleLabelAndPreview_data() {
            return [
                { tag: "1.1", value: 1.1, label: "Scale 110%" },
                { tag: "1.15", value: 1.15, label: "Scale 115%" },
                { tag: "1.7", value: 1.7, label: "Scale 170%" },
                { tag: "1.95", value: 1.95, label: "Scale 195%" },
                { tag: "2", value: 2, label: "Scale 200%" }
            ];
        }

        function test_textScaleLabelAndPreview(data) {
            var page = openSettings();
            var tab = showTab(page, 0);
            var slider = findChild(tab, "textScaleSlider");
            compare(slider.minimumValue, 1);
            compare(slider.maximumValue, 2);
            compare(slider.stepSize, 0.05);
            slider.value = data.value;
            compare(findChild(tab, "scaleText").text, data.label);
            compare(findChild(tab, "labelPreview").font.pointSize, 16 * slider.value);
            compare(findChild(tab, "groupLabelPreview").font.pointSize, 18 * slider.value);
            compare(findChild(tab, "hintPreview").font.pointSize, 12 * slider.value);
            compare(findChild(tab, "inputPreview").font.pointSize, 15 * slider.value);
        }

        // Blanks at the ends go; an empty list stands for the default, which
        // is never stored.
        function test_mapLibraryCommittedOnClose_data() {
            return [
                { tag: "trimmed", text: "  /maps/a ; /maps/b  ", stored: "/maps/a ; /maps/b" },
                { tag: "empty", text: "   ", stored: undefined },
                { tag: "default", text: "~/Terrix/My Surveys/Maps", stored: undefined }
            ];
        }

        function test_mapLibraryCommittedOnClose(data) {
            var page = openSettings();
            var tab = showTab(page, 1);
            var field = findChild(tab, "mapLibraryTextField");
            compare(field.text, "~/Terrix/My Surveys/Maps");
            field.text = data.text;
            closeSettings();
            compare(app.mapLibraryPaths, data.stored === undefined ? "~/Terrix/My Surveys/Maps" : data.stored);
            if (data.stored === undefined)
                verify(!app.settings.contains("mapLibraryPaths"));
            else
                compare(app.settings.value("mapLibraryPaths"), data.stored);
        }

        function test_mapLibraryFolders() {
            var page = openSettings();
            var tab = showTab(page, 1);
            var field = findChild(tab, "mapLibraryTextField");
            var chooser = findChild(tab, "storageComboBox");

            // The volume chooser appears only after a press and hold on the
            // label, and disappears after the next.
            verify(!chooser.visible);
            compare(chooser.currentIndex, -1);
            verify(chooser.count > 0);
            var label = findChild(tab, "mapLibraryLabel");
            mousePress(label);
            tryVerify(function () { return chooser.visible; }, 10000);
            mouseRelease(label);
            // Let the release settle before the next hold (slow machines).
            waitForRendering(tab);
            wait(200);
            mousePress(label);
            tryVerify(function () { return !chooser.visible; }, 10000);
            mouseRelease(label);

            var volume = storageInfo.mountedVolumes[0];
            var maps = volume.folder.filePath("Maps");
            field.text = "";
            chooser.activated(0);
            compare(field.text, maps);
            field.text = "/maps/a ";
            chooser.activated(0);
            compare(field.text, "/maps/a ;" + maps);

            // A chosen folder replaces the list.
            var dialog = findChild(tab, "mapLibraryDialog");
            dialog.folder = "file:///media/card/My%20Maps";
            dialog.accepted();
            compare(field.text, "/media/card/My Maps");
        }

        // Nothing happens to the data until the user confirms.
        function test_maintenanceAsksFirst_data() {
            return [
                { tag: "reinitialize confirmed", button: "reinitializeButton", confirm: true, left: 0 },
                { tag: "reinitialize cancelled", button: "reinitializeButton", confirm: false, left: 3 },
                { tag: "delete submitted confirmed", button: "deleteSubmittedButton", confirm: true, left: 2 },
                { tag: "delete submitted cancelled", button: "deleteSubmittedButton", confirm: false, left: 3 }
            ];
        }

        function test_maintenanceAsksFirst(data) {
            var page = openSettings();
            var database = app.surveysModel;
            database.reinitialize();
            var formPath = app.surveysFolder.filePath(app.surveysFolder.forms[0]);
            database.addRow({ name: "Trees", path: formPath, status: database.statusDraft, data: {}, feature: "[]", snippet: "" });
            database.addRow({ name: "Trees", path: formPath, status: database.statusSubmitted, data: {}, feature: "[]", snippet: "" });
            database.addRow({ name: "Trees", path: formPath, status: database.statusSubmitted, data: {}, feature: "[]", snippet: "", favorite: true });
            compare(countRows(database), 3);

            var tab = showTab(page, 2);
            var confirmPanel = findChild(page, "confirmPanel");
            mouseClick(findChild(tab, data.button));
            tryVerify(function () { return confirmPanel.visible; });
            compare(String(confirmPanel.icon).slice(-18), "images/warning.png");
            compare(countRows(database), 3);

            if (data.confirm)
                confirmPanel.button1Callback();
            else if (confirmPanel.button2Callback)
                confirmPanel.button2Callback();
            compare(countRows(database), data.left);
            verify(database.validateSchema());
        }

        function countRows(database) {
            var count = 0;
            database.db.readTransaction(function (tx) {
                count = tx.executeSql("SELECT COUNT(*) AS count FROM Surveys").rows.item(0).count;
            });
            return count;
        }

        function test_fixDatabaseRepairsMovedSurveys() {
            var page = openSettings();
            var database = app.surveysModel;
            database.reinitialize();
            var formPath = app.surveysFolder.filePath(app.surveysFolder.forms[0]);
            database.addRow({ name: "Trees", path: "/old/place/My Surveys/a1/Trees.xml", status: 0, data: {}, feature: "", snippet: "" });
            database.addRow({ name: "Gone", path: "/old/place/My Surveys/zz/Gone.xml", status: 0, data: {}, feature: "", snippet: "" });
            var tab = showTab(page, 2);
            mouseClick(findChild(tab, "fixButton"));
            var paths = [];
            database.db.readTransaction(function (tx) {
                var rows = tx.executeSql("SELECT path FROM Surveys ORDER BY rowid").rows;
                for (var i = 0; i < rows.length; i++)
                    paths.push(rows.item(i).path);
            });
            compare(paths, [formPath, "/old/place/My Surveys/zz/Gone.xml"]);
        }

        function cacheFolder() {
            return Velkit.fileFolder(Velkit.standardPaths.writableLocation(StandardPaths.GenericCacheLocation) + "/QtLocation/Terrix");
        }

        // The size is counted without holding up the window; clearing asks
        // first, and holding the button only opens the folder.
        function test_mapCache() {
            var cache = cacheFolder();
            cache.makePath("10/20");
            verify(cache.writeTextFile("10/20/30.png", "x".repeat(5.5 * 1048576 - 1000)));
            verify(cache.writeTextFile("tiles.db", "x".repeat(1000)));

            var page = openSettings();
            var tab = showTab(page, 2);
            var button = findChild(tab, "cacheButton");
            verify(button.visible);
            tryCompare(button, "text", "Clear Map Cache (5.50 Mb)");

            // The click that ends a hold only unchecks the button.
            button.activated();
            compare(externalUrls.urls, [String(button.cacheFolder.url)]);
            button.checked = true;
            button.clicked();
            compare(button.checked, false);
            var confirmPanel = findChild(page, "confirmPanel");
            verify(!confirmPanel.visible);
            verify(cache.exists);

            button.clicked();
            tryVerify(function () { return confirmPanel.visible; });
            verify(cache.exists);
            confirmPanel.button1Callback();
            verify(!Velkit.fileFolder(cache.path).exists);
            verify(!button.visible);
        }

        function test_mapCacheButtonAbsentWithoutCache() {
            cacheFolder().removeFolder();
            var page = openSettings();
            var tab = showTab(page, 2);
            verify(!findChild(tab, "cacheButton").visible);
            compare(findChild(tab, "positionSourceText").visible, app.positionSourceManager.valid);
        }

        // Online the library needs a user; once signed in the page opens.
        function test_mapLibraryAfterSignIn() {
            var page = openSettings();
            page.showSignInOrMapsPage();
            verify(stack().currentItem.isPortalSignInView);
            compare(app.portal.signInReason, "Please sign in to manage the maps library");
            app.portal.info = {};
            app.portal.user = { orgId: "org1" };
            app.portal.token = "token";
            settled();
            compare(stack().currentItem.title, "Map Library");
            compare(stack().get(1, true), page);
        }

        function test_mapLibraryListsPackages() {
            var maps = Velkit.fileFolder("~/Terrix/My Surveys/Maps");
            maps.makeFolder();
            maps.writeTextFile("Streets.tpk", "x");
            maps.writeTextFile("notes.txt", "x");
            var page = openSettings();
            // The row asks the portal about its item: a closed local port.
            app.portal.portalUrl = "http://127.0.0.1:9";
            page.showMapsPage();
            settled();
            var library = stack().currentItem;
            compare(findChild(library, "packageList").count, 1);
            maps.removeFolder();
        }
    }
}
