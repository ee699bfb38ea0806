import QtQuick 2.9
import QtTest 1.2
import Terrix.Velkit 1.0
import Tallyform.TestSupport 1.0

import "../../../../../app/qml/Portal"
import ".."

// The known portals: what a stored list reads back as, and the exact text
// that is stored.
TestCase {
    id: testCase

    name: "PortalsList"

    readonly property string defaultUrl: "https://www.terrix.com"
    property int groupCount: 0

    function freshList(stored) {
        groupCount++;
        var group = "PortalsListTest" + groupCount;
        if (stored !== undefined)
            appSettings.setValue(group + "/portals", stored);
        return createTemporaryObject(listComponent, testCase, { settingsGroup: group });
    }

    function entries(list) {
        var result = [];
        for (var i = 0; i < list.model.count; i++) {
            var e = list.model.get(i);
            result.push({ url: e.url, name: e.name, ignoreSslErrors: e.ignoreSslErrors, isPortal: e.isPortal, supportsOAuth: e.supportsOAuth });
        }
        return result;
    }

    function defaultEntry() {
        return { url: defaultUrl, name: "Terrix Online", ignoreSslErrors: false, isPortal: false, supportsOAuth: true };
    }

    function test_read_data() {
        return [
            { tag: "no stored key", stored: undefined, expected: [defaultEntry()] },
            { tag: "empty array stays empty", stored: "[]", expected: [] },
            { tag: "not an array", stored: "{\"url\":\"https://a\"}", expected: [defaultEntry()] },
            { tag: "missing members", stored: "[{\"url\":\"https://a\",\"name\":\"A\"}]",
              expected: [{ url: "https://a", name: "A", ignoreSslErrors: false, isPortal: false, supportsOAuth: true }] },
            { tag: "stored false kept", stored: "[{\"url\":\"https://b\",\"name\":\"B\",\"supportsOAuth\":false,\"isPortal\":true,\"ignoreSslErrors\":true}]",
              expected: [{ url: "https://b", name: "B", ignoreSslErrors: true, isPortal: true, supportsOAuth: false }] },
            // Earlier versions stored the default portal twice: the first of
            // each address is kept.
            { tag: "repeated entries", stored: "[{\"url\":\"https://www.terrix.com\",\"name\":\"Terrix Online\"},"
                                               + "{\"url\":\"https://a\",\"name\":\"A\"},"
                                               + "{\"url\":\"https://www.terrix.com\",\"name\":\"Again\"},"
                                               + "{\"url\":\"https://a\",\"name\":\"A again\"}]",
              expected: [defaultEntry(), { url: "https://a", name: "A", ignoreSslErrors: false, isPortal: false, supportsOAuth: true }] },
            { tag: "entries that are no objects", stored: "[null, 3, {\"url\":\"https://a\",\"name\":\"A\"}]",
              expected: [{ url: "https://a", name: "A", ignoreSslErrors: false, isPortal: false, supportsOAuth: true }] }
        ];
    }

    function test_read(data) {
        var list = freshList(data.stored);
        compare(entries(list), [defaultEntry()], "before read");
        list.read();
        compare(entries(list), data.expected);
        // Reading writes nothing back.
        compare(appSettings.value(list.settingsGroup + "/portals", "<none>"), data.stored === undefined ? "<none>" : data.stored);
    }

    // Only a stored list that is not JSON is said in the log; nothing stored
    // (the first start) or an empty value is the default list, quietly.
    function test_log_data() {
        return [
            { tag: "not JSON", stored: "[{", logged: true },
            { tag: "nothing stored", stored: undefined, logged: false },
            { tag: "empty", stored: "", logged: false },
            { tag: "blank", stored: "  ", logged: false }
        ];
    }

    function test_log(data) {
        TestLog.clear();
        var list = freshList(data.stored);
        list.read();
        compare(entries(list), [defaultEntry()]);
        compare(TestLog.contains("The stored portal list is not JSON"), data.logged);
        verify(!TestLog.contains("JSON.parse") || data.logged);
    }

    function test_writeStoresExactlyFiveMembersInOrder() {
        var list = freshList("[{\"url\":\"https://a\",\"name\":\"A\",\"extra\":1}]");
        list.read();
        list.write();
        compare(appSettings.value(list.settingsGroup + "/portals"),
                "[{\"ignoreSslErrors\":false,\"isPortal\":false,\"name\":\"A\",\"supportsOAuth\":true,\"url\":\"https://a\"}]");
    }

    // The fingerprint of a certificate accepted despite its TLS errors is
    // kept where an entry has one; anything else in its place is dropped.
    function test_fingerprintKeptWhereThereIsOne() {
        var fingerprint = "0123456789abcdef".repeat(4);
        var list = freshList("[{\"url\":\"https://a\",\"name\":\"A\",\"ignoreSslErrors\":true,\"sslFingerprint\":\"" + fingerprint + "\"},"
                             + "{\"url\":\"https://b\",\"name\":\"B\",\"sslFingerprint\":5}]");
        list.read();
        compare(list.model.get(0).sslFingerprint, fingerprint);
        compare(list.model.get(1).sslFingerprint, "");
        list.write();
        compare(appSettings.value(list.settingsGroup + "/portals"),
                "[{\"ignoreSslErrors\":true,\"isPortal\":false,\"name\":\"A\",\"sslFingerprint\":\"" + fingerprint
                + "\",\"supportsOAuth\":true,\"url\":\"https://a\"},"
                + "{\"ignoreSslErrors\":false,\"isPortal\":false,\"name\":\"B\",\"supportsOAuth\":true,\"url\":\"https://b\"}]");
    }

    function test_appendRemoveAndFind() {
        var list = freshList();
        list.read();
        compare(list.append({ url: "https://b", name: "B", ignoreSslErrors: true, isPortal: true, supportsOAuth: false }), 1);
        compare(list.append({ url: "https://c", name: "C", ignoreSslErrors: false, isPortal: true, supportsOAuth: true }), 2);
        compare(JSON.parse(appSettings.value(list.settingsGroup + "/portals")).length, 3);
        // A known address updates its entry in place.
        compare(list.append({ url: "https://c", name: "C again", ignoreSslErrors: false, isPortal: true, supportsOAuth: true }), 2);
        compare(list.model.count, 3);
        compare(list.model.get(2).name, "C again");
        compare(JSON.parse(appSettings.value(list.settingsGroup + "/portals"))[2].name, "C again");

        compare(list.find(defaultUrl), 0);
        compare(list.find("https://b"), 1);
        compare(list.find("https://b/"), -1, "trailing slash");
        compare(list.find("HTTPS://B"), -1, "letter case");
        compare(list.find(Qt.resolvedUrl("https://b")), 1, "a URL value");

        list.remove(1);
        var stored = JSON.parse(appSettings.value(list.settingsGroup + "/portals"));
        compare(stored.length, 2);
        compare(stored[1].name, "C again");

        list.remove(0);
        list.remove(0);
        compare(list.find("https://b"), -1, "empty list");
        compare(appSettings.value(list.settingsGroup + "/portals"), "[]");
    }

    // An owner that reads the list on its own completion, as the sign-in
    // view does, may complete before the list's model: the default portal
    // is still there once, and a stored list is not joined by it.
    function test_ownerReadingFirstGetsOneDefault_data() {
        return [
            { tag: "nothing stored", stored: undefined, expected: [defaultEntry()] },
            { tag: "a stored list", stored: "[{\"url\":\"https://a\",\"name\":\"A\"}]",
              expected: [{ url: "https://a", name: "A", ignoreSslErrors: false, isPortal: false, supportsOAuth: true }] },
            { tag: "an empty list", stored: "[]", expected: [] }
        ];
    }

    function test_ownerReadingFirstGetsOneDefault(data) {
        groupCount++;
        var group = "PortalsListTest" + groupCount;
        if (data.stored !== undefined)
            appSettings.setValue(group + "/portals", data.stored);
        var owner = createTemporaryObject(readingOwnerComponent, testCase, { group: group });
        compare(entries(owner.list), data.expected);
    }

    Settings {
        id: appSettings
    }

    Component {
        id: readingOwnerComponent

        Item {
            property string group
            property alias list: ownedList

            Component.onCompleted: ownedList.read()

            PortalsList {
                id: ownedList

                settings: appSettings
                settingsGroup: parent.group
            }
        }
    }

    Component {
        id: listComponent

        PortalsList {
            settings: appSettings
        }
    }
}
