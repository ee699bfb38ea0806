import QtQuick 2.9
import QtQuick.Controls 1.4
import QtTest 1.2
import Terrix.Velkit 1.0
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/Portal"
import ".."

// The portal settings page: the rows of the known portals, picking and
// removing them, and the add-portal form's check against the stand-in.
TestCase {
    id: testCase

    name: "PortalSettingsPage"
    width: 480
    height: 800
    visible: true
    when: windowShown

    property var list
    property var page
    property int groupCount: 0

    function init() {
        standIn.clear();
        groupCount++;
        list = createTemporaryObject(listComponent, testCase, { settingsGroup: "SettingsPageTest" + groupCount });
        list.read();
        list.append({ url: "https://first.example", name: "First", ignoreSslErrors: true, isPortal: true, supportsOAuth: false });
        list.append({ url: "https://second.example", name: "Second", ignoreSslErrors: false, isPortal: false, supportsOAuth: true });
        portalObject.portalUrl = "https://first.example";
        stack.clear();
        stack.push(baseItem);
        page = stack.push({ item: pageComponent, properties: { portalsList: list } });
        selectedSpy.target = page;
        selectedSpy.clear();
    }

    function rowAt(index) {
        var view = findChild(page, "portalsListView");
        view.positionViewAtIndex(index, ListView.Beginning);
        var found = null;
        tryVerify(function () {
            var items = view.contentItem.children;
            for (var i = 0; i < items.length; i++) {
                if (items[i].hasOwnProperty("showsAddress")
                        && findChild(items[i], "nameText").text === list.model.get(index).name) {
                    found = items[i];
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    function test_rowsShowTheEntries() {
        var view = findChild(page, "portalsListView");
        compare(view.currentIndex, 1, "the portal's own row");
        compare(selectedSpy.count, 0, "opening the page selects nothing");

        var first = rowAt(0);
        verify(findChild(first, "addressLine").visible, "the default portal's address tells it apart");
        verify(!findChild(first, "removeButton").visible);
        compare(findChild(first, "kindIcon").source.toString().indexOf("online.png") >= 0, true);

        var current = rowAt(1);
        verify(findChild(current, "nameText").font.bold);
        verify(findChild(current, "addressLine").visible);
        verify(findChild(current, "removeButton").visible);
        compare(findChild(current, "kindIcon").source.toString().indexOf("portal.png") >= 0, true);
        verify(!findChild(current, "methodIcon").visible);
        page.showAuthentication = true;
        verify(findChild(current, "methodIcon").visible);
        compare(findChild(current, "methodIcon").source.toString().indexOf("builtin.png") >= 0, true);

        var other = rowAt(2);
        verify(findChild(other, "addressLine").visible);
        verify(!findChild(other, "removeButton").visible, "remove only on the current row");
        verify(!findChild(other, "nameText").font.bold);
    }

    // Whichever row the user picks, the remove button follows it, except to
    // the built-in first row: that portal stays in the saved list.
    function test_removeButtonOnThePickedAddedRowOnly_data() {
        return [
            { tag: "built-in row 0", index: 0, removable: false },
            { tag: "added row 1", index: 1, removable: true },
            { tag: "added row 2", index: 2, removable: true }
        ];
    }

    function test_removeButtonOnThePickedAddedRowOnly(data) {
        // Row 1 is current when the page opens: start from another one, so
        // that every row is picked by a click.
        var start = data.index === 1 ? 2 : 1;
        mouseClick(findChild(rowAt(start), "rowMouseArea"));
        mouseClick(findChild(rowAt(data.index), "rowMouseArea"));
        var view = findChild(page, "portalsListView");
        compare(view.currentIndex, data.index);
        var picked = rowAt(data.index);
        verify(findChild(picked, "nameText").font.bold, "the picked row is the current one");
        verify(findChild(picked, "addressLine").visible);
        compare(findChild(picked, "removeButton").visible, data.removable);
        for (var i = 0; i < list.model.count; i++) {
            if (i !== data.index)
                verify(!findChild(rowAt(i), "removeButton").visible, "remove on row " + i);
        }
        compare(JSON.parse(appSettings.value(list.settingsGroup + "/portals")).length, 3);
    }

    function test_noRowWhenThePortalIsNotListed() {
        portalObject.portalUrl = "https://elsewhere.example";
        compare(findChild(page, "portalsListView").currentIndex, -1);
        compare(selectedSpy.count, 0);
    }

    function test_clickPicksARowOnce() {
        var other = rowAt(2);
        mouseClick(findChild(other, "rowMouseArea"));
        compare(selectedSpy.count, 1);
        compare(selectedSpy.signalArguments[0][0].url, "https://second.example");
        mouseClick(findChild(other, "rowMouseArea"));
        compare(selectedSpy.count, 1, "the current row again");
        compare(stack.depth, 2);
    }

    function test_doubleClickPicksAndLeaves() {
        var other = rowAt(0);
        mouseDoubleClickSequence(findChild(other, "rowMouseArea"));
        compare(selectedSpy.count, 1);
        compare(selectedSpy.signalArguments[0][0].name, "Terrix Online");
        tryCompare(stack, "depth", 1);
    }

    function test_removeEmitsNothing() {
        var current = rowAt(1);
        mouseClick(findChild(current, "removeButton"));
        compare(list.model.count, 2);
        compare(JSON.parse(appSettings.value(list.settingsGroup + "/portals")).length, 2);
        compare(selectedSpy.count, 0);
    }

    function form() {
        var f = page.addPortalForm;
        findChild(page, "showAddPortalButton").clicked();
        verify(f.visible);
        return f;
    }

    function test_addEnabled_data() {
        return [
            { tag: "empty", text: "", enabled: false },
            { tag: "leading blank", text: " https://a", enabled: false },
            { tag: "capitals", text: "HTTPS://a", enabled: true },
            { tag: "http", text: "http://a", enabled: true },
            { tag: "other scheme", text: "ftp://a", enabled: false }
        ];
    }

    function test_addEnabled(data) {
        var f = form();
        findChild(f, "portalUrlField").text = data.text;
        compare(findChild(f, "addPortalButton").enabled, data.enabled);
    }

    function routePortal(prefix, self, version) {
        standIn.addRoute({ method: "POST", path: prefix + "/sharing/rest/portals/self", json: self });
        standIn.addRoute({ method: "GET", path: prefix + "/sharing/rest", json: version });
    }

    function check(f, address) {
        findChild(f, "portalUrlField").text = address;
        findChild(f, "addPortalButton").clicked();
    }

    function test_versions_data() {
        return [
            { tag: "3.6 refused", version: "3.6", added: false },
            { tag: "3.7", version: "3.7", added: true },
            { tag: "3.10", version: "3.10", added: true },
            { tag: "4", version: "4", added: true }
        ];
    }

    function test_versions(data) {
        var prefix = "/v" + data.version.replace(".", "_");
        routePortal(prefix, { name: "", portalName: "Versioned", isPortal: false, supportsOAuth: true }, { currentVersion: data.version });
        var f = form();
        var address = standIn.url + prefix;
        check(f, address);
        if (data.added) {
            tryCompare(list.model, "count", 4, 10000);
            var entry = list.model.get(3);
            compare(entry.name, "Versioned (" + address + ")");
            compare(entry.url, address);
            compare(findChild(page, "portalsListView").currentIndex, 3);
            compare(selectedSpy.count, 1);
            verify(!f.visible);
            compare(findChild(f, "portalUrlField").text, "");
        } else {
            tryCompare(findChild(f, "addPortalError"), "text", "Tallyform requires Portal for Terrix 10.3.1 or later", 10000);
            compare(list.model.count, 3);
        }
    }

    function test_addTheStandInsPortal() {
        var f = form();
        var force = findChild(f, "forceBuiltIn");
        force.visible = true;
        force.checked = true;
        check(f, standIn.url + "/terrix");
        tryCompare(list.model, "count", 4, 10000);
        var entry = list.model.get(3);
        compare(entry.name, "Terrix Enterprise");
        compare(entry.isPortal, true);
        compare(entry.supportsOAuth, false, "forced built-in");
        var self = standIn.lastRequest("/terrix/sharing/rest/portals/self");
        compare(self.method, "POST");
        compare(standIn.form(self).f, "pjson");
    }

    function test_portalWithoutHostedServer() {
        routePortal("/nohosted", { name: "N", isPortal: true, supportsHostedServices: true, supportsSceneServices: false }, { currentVersion: "11.0" });
        var f = form();
        check(f, standIn.url + "/nohosted");
        tryCompare(findChild(f, "addPortalError"), "text",
                   "Tallyform requires that Portal for Terrix 10.3.1 or later and is configured with a Hosted Server and Terrix Data Store", 10000);
        compare(standIn.requests("/nohosted/sharing/rest").filter(function (r) { return r.path === "/nohosted/sharing/rest"; }).length, 0);
    }

    function test_credentialsRevealedByAChallenge() {
        standIn.addRoute({ method: "POST", path: "/locked/sharing/rest/portals/self", status: 401,
                           headers: { "WWW-Authenticate": "Basic realm=\"portal\"" }, json: { error: "unauthorized" } });
        var f = form();
        verify(!findChild(f, "credentialsLayout").visible);
        check(f, standIn.url + "/locked");
        tryVerify(function () { return findChild(f, "credentialsLayout").visible; }, 10000);
        verify(/ \(204\)$/.test(findChild(f, "addPortalError").text), findChild(f, "addPortalError").text);
        verify(!findChild(f, "sslCheckBox").visible);
    }

    // The stand-in behind a TLS port whose certificate nobody trusts
    // (tests/servers/untrustedtls.py): the check fails with code 6 until the
    // user ignores the errors, and the entry keeps the certificate accepted.
    function test_untrustedCertificate() {
        var untrusted = Velkit.environment.value("TF_UNTRUSTED_URL");
        verify(untrusted !== "", "TF_UNTRUSTED_URL");
        var f = form();
        var ssl = findChild(f, "sslCheckBox");
        verify(!ssl.visible);
        check(f, untrusted + "/terrix");
        tryVerify(function () { return ssl.visible; }, 10000);
        verify(/ \(6\)$/.test(findChild(f, "addPortalError").text), findChild(f, "addPortalError").text);
        compare(list.model.count, 3);
        compare(standIn.requests("/terrix/sharing/rest/portals/self").length, 0, "nothing crossed the refused handshake");

        ssl.checked = true;
        findChild(f, "addPortalButton").clicked();
        tryCompare(list.model, "count", 4, 10000);
        var entry = list.model.get(3);
        compare(entry.url, untrusted + "/terrix");
        compare(entry.ignoreSslErrors, true);
        compare(entry.sslFingerprint, Velkit.environment.value("TF_UNTRUSTED_SHA256"));
        compare(findChild(f, "addPortalError").text, "");
        // The version and information requests of the check got through too.
        verify(standIn.requestAt("/terrix/sharing/rest") !== null);
        verify(standIn.requestAt("/terrix/sharing/rest/info") !== null);
        var stored = JSON.parse(appSettings.value(list.settingsGroup + "/portals"));
        compare(stored[3].sslFingerprint, entry.sslFingerprint);
        compare(Object.keys(stored[3]).join(), "ignoreSslErrors,isPortal,name,sslFingerprint,supportsOAuth,url");
        compare(Object.keys(stored[1]).join(), "ignoreSslErrors,isPortal,name,supportsOAuth,url");
    }

    StandIn {
        id: standIn

        testCase: testCase
    }

    Settings {
        id: appSettings
    }

    QtObject {
        id: portalObject

        property url portalUrl
    }

    StackView {
        id: stack

        anchors.fill: parent
    }

    Item {
        id: baseItem
    }

    Component {
        id: listComponent

        PortalsList {
            settings: appSettings
        }
    }

    Component {
        id: pageComponent

        PortalSettingsPage {
            portal: portalObject
            stackView: stack
        }
    }

    SignalSpy {
        id: selectedSpy

        signalName: "portalSelected"
    }
}
