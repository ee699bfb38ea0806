import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Networking 1.0

TestCase {
    id: root
    name: "NetworkHost"

    Component {
        id: hostComponent
        NetworkHost {}
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function addressTexts(host) {
        const texts = [];
        for (let i = 0; i < host.addresses.length; ++i)
            texts.push(host.addresses[i].address);
        return texts;
    }

    function isLoopbackList(texts) {
        return texts.length > 0 && texts.every(function (t) { return t === "127.0.0.1" || t === "::1"; });
    }

    function test_autoLookupOfLocalhost() {
        const host = createTemporaryObject(hostComponent, root);
        verify(host.autoLookup);
        compare(host.hostName, "");
        compare(host.addresses.length, 0);
        const addressesChanged = createTemporaryObject(spyComponent, root, { target: host, signalName: "addressesChanged" });
        const hostNameChanged = createTemporaryObject(spyComponent, root, { target: host, signalName: "hostNameChanged" });
        host.hostName = "localhost";
        compare(hostNameChanged.count, 1);
        compare(addressesChanged.count, 1);
        compare(host.addresses.length, 0);
        tryCompare(addressesChanged, "count", 2, 10000);
        compare(host.hostName, "localhost");
        compare(hostNameChanged.count, 1);
        verify(isLoopbackList(addressTexts(host)), addressTexts(host).join(","));
        // The same name again changes nothing.
        host.hostName = "localhost";
        compare(hostNameChanged.count, 1);
    }

    function test_noAutoLookupThenLookup() {
        const host = createTemporaryObject(hostComponent, root, { autoLookup: false });
        const addressesChanged = createTemporaryObject(spyComponent, root, { target: host, signalName: "addressesChanged" });
        const hostNameChanged = createTemporaryObject(spyComponent, root, { target: host, signalName: "hostNameChanged" });
        host.hostName = "localhost";
        compare(hostNameChanged.count, 1);
        compare(addressesChanged.count, 1);
        wait(200);
        compare(addressesChanged.count, 1, "no look-up started");
        compare(host.addresses.length, 0);
        host.lookup("");
        tryCompare(addressesChanged, "count", 2, 10000);
        verify(isLoopbackList(addressTexts(host)));
    }

    function test_lookupOfAnotherName() {
        const host = createTemporaryObject(hostComponent, root, { autoLookup: false });
        host.hostName = "127.0.0.1";
        const hostNameChanged = createTemporaryObject(spyComponent, root, { target: host, signalName: "hostNameChanged" });
        const addressesChanged = createTemporaryObject(spyComponent, root, { target: host, signalName: "addressesChanged" });
        host.lookup("localhost");
        compare(host.hostName, "127.0.0.1", "unchanged until the result arrives");
        tryCompare(addressesChanged, "count", 1, 10000);
        compare(hostNameChanged.count, 1);
        compare(host.hostName, "localhost");
        verify(isLoopbackList(addressTexts(host)));
    }

    function test_failedLookupEmptiesAddresses() {
        const host = createTemporaryObject(hostComponent, root);
        const addressesChanged = createTemporaryObject(spyComponent, root, { target: host, signalName: "addressesChanged" });
        // A reserved name that never resolves and that no resolver is asked
        // about outside this machine: the look-up fails at once.
        host.hostName = "no such host";
        tryCompare(addressesChanged, "count", 2, 10000);
        compare(host.addresses.length, 0);
    }
}
