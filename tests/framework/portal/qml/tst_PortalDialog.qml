import QtQuick 2.9
import QtTest 1.1
import Terrix.Velkit 1.0
import Terrix.Velkit.Portal 1.0

// PortalDialog driving a Portal against the portal stand-in, with the
// application's settings (in the test's own HOME) under the group "Portal".
Item {
    id: root

    width: 800
    height: 600

    PortalStandIn {
        id: standIn

        testCase: testCase
    }

    Settings {
        id: settings
    }

    Component {
        id: portalComponent

        Portal {}
    }

    Component {
        id: dialogComponent

        PortalDialog {}
    }

    SignalSpy {
        id: acceptedSpy

        signalName: "accepted"
    }

    SignalSpy {
        id: rejectedSpy

        signalName: "rejected"
    }

    TestCase {
        id: testCase

        name: "PortalDialog"
        when: windowShown

        function initTestCase() {
            // Read once by each portal at creation: the built-in entry's URL.
            Velkit.settings.setValue("defaultPortalUrl", standIn.httpsUrl);
            settings.synchronize();
        }

        function cleanupTestCase() {
            Velkit.settings.remove("defaultPortalUrl");
        }

        function init() {
            settings.remove("Portal");
            standIn.clear();
        }

        function createDialog(properties) {
            var portal = createTemporaryObject(portalComponent, root);
            var values = { portal: portal };
            if (!properties || properties.settings !== null)
                values.settings = settings;
            var dialog = createTemporaryObject(dialogComponent, root, values);
            acceptedSpy.clear();
            acceptedSpy.target = dialog;
            rejectedSpy.clear();
            rejectedSpy.target = dialog;
            return dialog;
        }

        function part(dialog, name) {
            var found = findChild(dialog.contentItem, name);
            verify(found, name);
            return found;
        }

        function openDialog(properties) {
            var dialog = createDialog(properties);
            dialog.show();
            tryCompare(dialog, "visible", true);
            return dialog;
        }

        function openList(dialog) {
            var stack = part(dialog, "stackView");
            part(dialog, "gearButton").clicked();
            tryCompare(stack, "busy", false);
            compare(stack.depth, 2);
            return stack.currentItem;
        }

        function entries(dialog) {
            var list = [];
            for (var i = 0; i < dialog.portalsModel.count; i++)
                list.push(dialog.portalsModel.get(i).name);
            return list;
        }

        // Signed in, with both descriptions in, so no request of this test
        // reaches the stand-in after the next one has begun.
        function waitForSignIn(portal) {
            tryVerify(function () { return portal.signedIn; }, 10000, "signed in");
            tryVerify(function () { return !!portal.user && !!portal.info; }, 10000, "descriptions");
        }

        function storedEntry(url, name, ignoreSslErrors) {
            return { ignoreSslErrors: !!ignoreSslErrors, isPortal: false, name: name, url: url };
        }

        function test_firstUse() {
            var dialog = createDialog();
            compare(entries(dialog), ["Terrix Online"]);
            compare(dialog.portalsModel.get(0).url, standIn.httpsUrl);
            compare(dialog.portal.portalUrl.toString(), standIn.httpsUrl);
            compare(dialog.portal.name, "Terrix Online");
            compare(dialog.portal.ignoreSslErrors, false);
            compare(dialog.portal.isPortal, false);
            compare(dialog.saveUserChecked, true);
            compare(dialog.saveUserVisible, true);
            compare(dialog.username, "");
            compare(dialog.title, "Sign in to Terrix Online");
            compare(dialog.acceptLabel, "Sign In");
            compare(dialog.visible, false);
        }

        function test_withoutSettings() {
            var dialog = createDialog({ settings: null });
            compare(dialog.saveUserVisible, false);
            compare(dialog.saveUserChecked, false);
            compare(entries(dialog), ["Terrix Online"]);
            compare(dialog.readSettings(), false);
            compare(dialog.writePortalSettings(), false);
        }

        function test_storedList_data() {
            return [
                { tag: "not JSON", stored: "[{", names: ["Terrix Online"] },
                { tag: "not a list", stored: "{\"url\": \"https://a.example\"}", names: ["Terrix Online"] },
                { tag: "entries", stored: JSON.stringify([storedEntry("https://a.example", "A"), storedEntry("https://b.example", "B", true)]),
                  names: ["A", "B"] },
                { tag: "an element that is no entry", stored: JSON.stringify([storedEntry("https://a.example", "A"), 7]), names: ["A"] }
            ];
        }

        function test_storedList(data) {
            settings.setValue("Portal/portals", data.stored);
            var dialog = createDialog();
            compare(entries(dialog), data.names);
        }

        function test_acceptEnabled_data() {
            return [
                { tag: "empty", username: "", password: "", enabled: false },
                { tag: "blank user name", username: "   ", password: "pw", enabled: false },
                { tag: "blank password", username: "user", password: " \t ", enabled: false },
                { tag: "both with blanks around", username: " user ", password: " pw ", enabled: true }
            ];
        }

        function test_acceptEnabled(data) {
            var dialog = openDialog();
            dialog.username = data.username;
            dialog.password = data.password;
            var accept = part(dialog, "acceptButton");
            compare(accept.enabled, data.enabled);
            if (!data.enabled) {
                // Enter in a field does nothing either.
                part(dialog, "passwordField").accepted();
                compare(dialog.busy, false);
                wait(100);
                compare(standIn.requests().length, 0);
            }
        }

        function test_signIn_data() {
            return [
                { tag: "remembered", remember: true },
                { tag: "forgotten", remember: false }
            ];
        }

        function test_signIn(data) {
            settings.setValue("Portal/username", "someone");
            var dialog = openDialog();
            compare(dialog.username, "someone");
            dialog.saveUserChecked = data.remember;
            dialog.username = "  surveyor ";
            dialog.password = " s3cret pass  ";
            part(dialog, "acceptButton").clicked();
            compare(dialog.busy, true);
            compare(dialog.title, "Signing in to Terrix Online");
            compare(dialog.acceptLabel, "Signing In");
            verify(!part(dialog, "acceptButton").enabled);
            verify(!part(dialog, "gearButton").enabled);
            verify(part(dialog, "rejectButton").enabled);
            waitForSignIn(dialog.portal);
            compare(dialog.busy, false);
            var form = standIn.form(standIn.requests("generateToken")[0]);
            compare(form.username, "surveyor");
            compare(form.password, "s3cret pass");
            compare(settings.value("Portal/username"), data.remember ? "surveyor" : undefined);
            compare(settings.boolValue("Portal/saveUsername", !data.remember), data.remember);
            tryCompare(dialog, "visible", false);
            compare(acceptedSpy.count, 0);
            compare(rejectedSpy.count, 0);
        }

        function test_failedSignInThenRetry() {
            var dialog = openDialog();
            dialog.username = "surveyor";
            dialog.password = "wrong";
            part(dialog, "acceptButton").clicked();
            tryCompare(dialog, "busy", false, 10000);
            compare(dialog.message, "Unable to generate token.\nInvalid username or password.");
            verify(part(dialog, "messageText").visible);
            verify(dialog.visible);
            compare(dialog.username, "surveyor");

            dialog.password = "s3cret pass";
            part(dialog, "passwordField").accepted();
            compare(dialog.message, "");
            waitForSignIn(dialog.portal);
        }

        // A sign-in that never ends does not hold the dialog: Cancel drops it.
        function test_cancelWhileBusy() {
            standIn.addRoute({
                method: "GET", path: "/stall/sharing/rest/info",
                json: { owningSystemUrl: standIn.httpsUrl + "/stall",
                        authInfo: { tokenServicesUrl: standIn.httpsUrl + "/stalled-status" } }
            });
            settings.setValue("Portal/url", standIn.httpsUrl + "/stall");
            var dialog = openDialog();
            dialog.username = "surveyor";
            dialog.password = "s3cret pass";
            part(dialog, "acceptButton").clicked();
            tryVerify(function () { return standIn.requests("stalled-status").length === 1; }, 10000);
            verify(dialog.busy);
            var reject = part(dialog, "rejectButton");
            verify(reject.enabled);
            reject.clicked();
            compare(dialog.busy, false);
            compare(dialog.visible, false);
            compare(rejectedSpy.count, 1);
            wait(200);
            compare(dialog.message, "");
            verify(!dialog.portal.signedIn);
        }

        // A portal that accepts any certificate asks before the password goes.
        function test_insecurePortalAsks_data() {
            return [
                { tag: "confirmed", confirm: true },
                { tag: "declined", confirm: false }
            ];
        }

        function test_insecurePortalAsks(data) {
            settings.setValue("Portal/ignoreSslErrors", true);
            var dialog = openDialog();
            verify(dialog.portal.ignoreSslErrors);
            dialog.username = "surveyor";
            dialog.password = "s3cret pass";
            part(dialog, "acceptButton").clicked();
            var question = part(dialog, "insecureConfirmation");
            verify(question.visible);
            compare(dialog.busy, false);
            wait(200);
            compare(standIn.requests().length, 0);
            findChild(question, data.confirm ? "confirmButton" : "declineButton").clicked();
            verify(!question.visible);
            if (data.confirm) {
                waitForSignIn(dialog.portal);
            } else {
                wait(200);
                compare(standIn.requests().length, 0);
                compare(dialog.busy, false);
            }
        }

        function test_prompt() {
            var dialog = openDialog();
            var prompt = part(dialog, "promptText");
            dialog.show("Your session ended");
            compare(dialog.prompt, "Your session ended");
            verify(prompt.visible);
            compare(prompt.horizontalAlignment, Text.AlignHCenter);
            dialog.show();
            compare(dialog.prompt, "");
            verify(!prompt.visible);
        }

        function test_addPortalEnabled_data() {
            return [
                { tag: "empty", address: "", enabled: false },
                { tag: "ftp", address: "ftp://portal.example.com", enabled: false },
                { tag: "Http", address: "Http://portal.example.com", enabled: true },
                { tag: "hTTPS", address: "hTTPS://portal.example.com", enabled: true }
            ];
        }

        function test_addPortalEnabled(data) {
            var page = openList(openDialog());
            findChild(page, "addressField").text = data.address;
            compare(findChild(page, "addPortalButton").enabled, data.enabled);
        }

        function test_addPortal_data() {
            return [
                { tag: "on-premises portal", prefix: "/terrix", ignoreSsl: true,
                  name: "Terrix Enterprise", isPortal: true },
                { tag: "online portal without scene services", prefix: "", ignoreSsl: false,
                  name: "Terrix Online", isPortal: false },
                { tag: "on-premises portal without scene services", prefix: "/noscene",
                  route: { isPortal: true, supportsSceneServices: false, name: "Lab" },
                  error: "Tallyform requires that Portal for Terrix 10.3.1 is configured with a Hosted Server and Terrix Data Store" },
                { tag: "no name", prefix: "/noname", ignoreSsl: false,
                  route: { isPortal: false, name: "", portalName: "Lab" }, name: "Lab (%1/noname)", isPortal: false },
                { tag: "not a portal", prefix: "/missing", error: "*Not Found" }
            ];
        }

        function test_addPortal(data) {
            if (data.route)
                standIn.addRoute({ method: "POST", path: data.prefix + "/sharing/rest/portals/self", json: data.route });
            var dialog = openDialog();
            var page = openList(dialog);
            var address = findChild(page, "addressField");
            var ignoreSsl = findChild(page, "ignoreSslCheckBox");
            var list = findChild(page, "portalsListView");
            var errorLine = findChild(page, "errorText");
            compare(list.currentIndex, 0);
            address.text = standIn.httpsUrl + data.prefix;
            ignoreSsl.checked = !!data.ignoreSsl;
            findChild(page, "addPortalButton").clicked();
            var portalUrl = standIn.httpsUrl + data.prefix;
            if (data.error) {
                tryVerify(function () { return errorLine.text > ""; }, 10000);
                if (data.error[0] === "*")
                    verify(errorLine.text.indexOf(data.error.slice(1)) >= 0, errorLine.text);
                else
                    compare(errorLine.text, data.error);
                compare(dialog.portalsModel.count, 1);
                compare(dialog.portal.portalUrl.toString(), standIn.httpsUrl);
                compare(settings.value("Portal/portals"), undefined);
                return;
            }
            tryCompare(dialog.portalsModel, "count", 2, 10000);
            var name = data.name.replace("%1", standIn.httpsUrl);
            compare(dialog.portalsModel.get(1).name, name);
            compare(list.currentIndex, 1);
            compare(dialog.portal.portalUrl.toString(), portalUrl);
            compare(dialog.portal.name, name);
            compare(dialog.portal.ignoreSslErrors, !!data.ignoreSsl);
            compare(dialog.portal.isPortal, data.isPortal);
            compare(address.text, "");
            compare(ignoreSsl.checked, false);
            compare(errorLine.text, "");
            compare(settings.value("Portal/portals"),
                    "[{\"ignoreSslErrors\":false,\"isPortal\":false,\"name\":\"Terrix Online\",\"url\":\"" + standIn.httpsUrl + "\"},"
                    + "{\"ignoreSslErrors\":" + !!data.ignoreSsl + ",\"isPortal\":" + data.isPortal
                    + ",\"name\":\"" + name + "\",\"url\":\"" + portalUrl + "\"}]");
            compare(settings.value("Portal/url"), portalUrl);
            compare(settings.value("Portal/name"), name);
            compare(settings.boolValue("Portal/ignoreSslErrors", !data.ignoreSsl), !!data.ignoreSsl);
            compare(settings.boolValue("Portal/isPortal", !data.isPortal), data.isPortal);
        }

        function entryItem(list, index) {
            list.positionViewAtIndex(index, ListView.Contain);
            for (var i = 0; i < list.contentItem.children.length; i++) {
                var item = list.contentItem.children[i];
                if (item.entryName !== undefined && list.indexAt(item.x + 1, item.y + 1) === index)
                    return item;
            }
            return null;
        }

        function test_entriesAndTrash() {
            settings.setValue("Portal/portals", JSON.stringify([
                storedEntry(standIn.httpsUrl, "Terrix Online"),
                storedEntry("https://a.example", "A", true),
                storedEntry("https://b.example", "B"),
                storedEntry("https://c.example", "C")
            ]));
            settings.setValue("Portal/url", "https://b.example");
            var dialog = openDialog();
            var page = openList(dialog);
            var list = findChild(page, "portalsListView");
            compare(list.currentIndex, 2);
            waitForRendering(list);

            // The built-in entry: no address, no trash; others: the trash on
            // the current one only.
            var builtIn = entryItem(list, 0);
            verify(!findChild(builtIn, "urlText").parent.visible);
            verify(!findChild(builtIn, "trashButton").visible);
            verify(findChild(entryItem(list, 1), "urlText").parent.visible);
            verify(!findChild(entryItem(list, 1), "trashButton").visible);
            verify(findChild(entryItem(list, 2), "trashButton").visible);

            // A click makes an entry current and switches the portal.
            mouseClick(findChild(entryItem(list, 1), "entryMouseArea"));
            compare(list.currentIndex, 1);
            compare(dialog.portal.portalUrl.toString(), "https://a.example");
            verify(dialog.portal.ignoreSslErrors);
            compare(settings.value("Portal/url"), "https://a.example");

            // Removing it keeps the index: the portal follows the entry now there.
            findChild(entryItem(list, 1), "trashButton").clicked();
            compare(entries(dialog), ["Terrix Online", "B", "C"]);
            compare(list.currentIndex, 1);
            compare(dialog.portal.portalUrl.toString(), "https://b.example");
            compare(dialog.portal.ignoreSslErrors, false);
            verify(settings.value("Portal/portals").indexOf("a.example") < 0);

            // Entry 0 never shows the trash, even when current.
            list.currentIndex = 0;
            verify(!findChild(entryItem(list, 0), "trashButton").visible);

            // A double click picks the entry and returns to the sign-in page.
            mouseDoubleClickSequence(findChild(entryItem(list, 2), "entryMouseArea"));
            compare(dialog.portal.portalUrl.toString(), "https://c.example");
            tryCompare(part(dialog, "stackView"), "depth", 1);
        }

        function test_noCurrentEntry() {
            settings.setValue("Portal/url", "https://unknown.example");
            var dialog = openDialog();
            var list = findChild(openList(dialog), "portalsListView");
            compare(list.currentIndex, -1);
            verify(!list.highlightItem || !list.highlightItem.visible);
            compare(dialog.portal.portalUrl.toString(), "https://unknown.example");
        }

        function test_webAddress_data() {
            return [
                { tag: "https", url: "https://portal.example.com/gis", web: true },
                { tag: "HTTP in capitals", url: "HTTP://portal.example.com", web: true },
                { tag: "file", url: "file:///etc/passwd", web: false },
                { tag: "script", url: "javascript:alert(1)", web: false },
                { tag: "other scheme", url: "ssh://portal.example.com", web: false },
                { tag: "http inside", url: "xhttp://portal.example.com", web: false },
                { tag: "no scheme", url: "portal.example.com", web: false }
            ];
        }

        // Press and hold opens an entry's address only when it is a web
        // address: the stored list is anybody's to write.
        function test_webAddress(data) {
            compare(createDialog().isWebAddress(data.url), data.web);
        }
    }
}
