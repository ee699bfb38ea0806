import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Networking 1.0

import "../../../../app/qml/template"

// Announcements are handed to the agent's listener as it would emit them; the
// end-to-end cases bind the listener to 127.0.0.1 on a free port, so no
// multicast group is joined or sent to.
TestCase {
    id: root

    name: "SyslogDiscoveryAgent"

    readonly property string syslogType: "urn:terrix-com:service:syslog:1"

    Component {
        id: agentComponent

        SyslogDiscoveryAgent {}
    }

    Component {
        id: socketComponent

        UdpSocket {}
    }

    function listenerOf(agent) {
        for (let i = 0; i < agent.children.length; i++) {
            if (agent.children[i].objectName === "listener") {
                return agent.children[i];
            }
        }
        fail("the agent has no listener");
    }

    function announce(agent, headers, address) {
        const message = Object.assign({ type: "NOTIFY", NT: syslogType }, headers);
        listenerOf(agent).messageReceived(message, address || "192.168.1.20", 1900);
    }

    function entries(agent) {
        const result = [];
        for (let i = 0; i < agent.model.count; i++) {
            result.push(agent.model.get(i));
        }
        return result;
    }

    function test_entryFields_data() {
        return [
            {
                tag: "defaults",
                headers: {},
                expected: {
                    port: 514,
                    hostname: "192.168.1.20",
                    product: "Syslog Console",
                    productVersion: "",
                    productName: "Syslog Console",
                    maxAge: 10,
                    outputLocation: "syslog://192.168.1.20:514",
                    displayName: "192.168.1.20 (192.168.1.20:514)",
                },
            },
            {
                tag: "vendor headers",
                headers: { "SYSLOG-PORT.TERRIX.COM": "5140", "SYSLOG-HOSTNAME.TERRIX.COM": "desk-7" },
                expected: {
                    port: "5140",
                    hostname: "desk-7",
                    outputLocation: "syslog://192.168.1.20:5140",
                    displayName: "desk-7 (192.168.1.20:5140)",
                },
            },
            {
                tag: "empty vendor headers",
                headers: { "SYSLOG-PORT.TERRIX.COM": "", "SYSLOG-HOSTNAME.TERRIX.COM": "" },
                expected: { port: 514, hostname: "192.168.1.20" },
            },
            { tag: "max-age 0", headers: { "CACHE-CONTROL": "max-age=0" }, expected: { maxAge: 10 } },
            { tag: "max-age 60", headers: { "CACHE-CONTROL": "max-age=60, private" }, expected: { maxAge: 60 } },
            { tag: "no max-age", headers: { "CACHE-CONTROL": "no-cache" }, expected: { maxAge: 10 } },
            { tag: "max-age capped", headers: { "CACHE-CONTROL": "max-age=999999" }, expected: { maxAge: 3600 } },
            {
                tag: "SERVER with product and version",
                headers: { SERVER: "Linux/6.1,UPnP/1.0,LogView/2.4" },
                expected: { product: "LogView", productVersion: "2.4", productName: "LogView (2.4)" },
            },
            {
                tag: "SERVER pieces not trimmed",
                headers: { SERVER: "Linux/6.1, UPnP/1.0, LogView" },
                expected: { product: " LogView", productVersion: "", productName: " LogView" },
            },
            {
                tag: "SERVER with two pieces",
                headers: { SERVER: "Linux/6.1,LogView/2.4" },
                expected: { product: "Syslog Console", productVersion: "", productName: "Syslog Console" },
            },
        ];
    }

    function test_entryFields(data) {
        const agent = createTemporaryObject(agentComponent, root);
        announce(agent, data.headers);
        compare(agent.model.count, 1);
        const entry = agent.model.get(0);
        compare(entry.address, "192.168.1.20");
        verify(entry.timestamp instanceof Date);
        for (const field in data.expected) {
            compare(entry[field], data.expected[field], field);
        }
    }

    function test_ignored_data() {
        return [
            { tag: "not NOTIFY", message: { type: "M-SEARCH", NT: syslogType } },
            { tag: "no NT", message: { type: "NOTIFY" } },
            { tag: "empty NT", message: { type: "NOTIFY", NT: "" } },
            { tag: "another service", message: { type: "NOTIFY", NT: "urn:terrix-com:service:printer:1" } },
            { tag: "upper-case service", message: { type: "NOTIFY", NT: "urn:terrix-com:service:Syslog:1" } },
            { tag: "not a URN", message: { type: "NOTIFY", NT: "upnp:rootdevice" } },
            // The port is taken from anyone on the network: only a real one is listed.
            { tag: "port not a number", message: { type: "NOTIFY", NT: syslogType, "SYSLOG-PORT.TERRIX.COM": "5x" } },
            { tag: "port 0", message: { type: "NOTIFY", NT: syslogType, "SYSLOG-PORT.TERRIX.COM": "0" } },
            { tag: "port too high", message: { type: "NOTIFY", NT: syslogType, "SYSLOG-PORT.TERRIX.COM": "65536" } },
            { tag: "negative port", message: { type: "NOTIFY", NT: syslogType, "SYSLOG-PORT.TERRIX.COM": "-1" } },
            {
                tag: "port with a path",
                message: { type: "NOTIFY", NT: syslogType, "SYSLOG-PORT.TERRIX.COM": "514/evil" },
            },
        ];
    }

    function test_ignored(data) {
        const agent = createTemporaryObject(agentComponent, root);
        listenerOf(agent).messageReceived(data.message, "192.168.1.20", 1900);
        compare(agent.model.count, 0);
    }

    function test_anyDomainAndVersion() {
        const agent = createTemporaryObject(agentComponent, root);
        announce(agent, { NT: "urn:example.org:service:syslog:" });
        compare(agent.model.count, 1);
    }

    function test_refreshInPlaceAndAppend() {
        const agent = createTemporaryObject(agentComponent, root);
        announce(agent, { SERVER: "a,b,Old/1" }, "10.0.0.1");
        announce(agent, {}, "10.0.0.2");
        const firstStamp = agent.model.get(0).timestamp;
        wait(20);
        // A departure notice is not consulted: it refreshes like an announcement.
        announce(agent, { NTS: "ssdp:byebye", "SYSLOG-HOSTNAME.TERRIX.COM": "renamed" }, "10.0.0.1");
        compare(agent.model.count, 2);
        const refreshed = agent.model.get(0);
        compare(refreshed.address, "10.0.0.1");
        compare(refreshed.hostname, "renamed");
        compare(refreshed.product, "Syslog Console");
        compare(refreshed.NTS, "ssdp:byebye");
        compare(refreshed.SERVER, "a,b,Old/1");
        verify(refreshed.timestamp > firstStamp);
        compare(agent.model.get(1).address, "10.0.0.2");
    }

    function test_atMost64Consoles() {
        const agent = createTemporaryObject(agentComponent, root);
        for (let i = 1; i <= 65; i++) {
            announce(agent, {}, "10.0.1." + i);
        }
        compare(agent.model.count, 64);
        compare(agent.model.get(63).address, "10.0.1.64");
        // Consoles already listed are still refreshed.
        announce(agent, { "SYSLOG-HOSTNAME.TERRIX.COM": "again" }, "10.0.1.64");
        compare(agent.model.get(63).hostname, "again");
    }

    function test_checkExpiredRemovesExactlyTheExpired() {
        const agent = createTemporaryObject(agentComponent, root);
        const past = new Date(Date.now() - 30000);
        agent.model.append({ address: "10.0.0.1", maxAge: 10, timestamp: past });
        agent.model.append({ address: "10.0.0.2", maxAge: 29, timestamp: past });
        agent.model.append({ address: "10.0.0.3", maxAge: 60, timestamp: past });
        agent.model.append({ address: "10.0.0.4", maxAge: 10 });
        agent.model.checkExpired();
        compare(entries(agent).map(function(entry) { return entry.address; }), ["10.0.0.3", "10.0.0.4"]);
    }

    function test_stopKeepsTheList() {
        const agent = createTemporaryObject(agentComponent, root);
        const listener = listenerOf(agent);
        listener.address = "127.0.0.1";
        const probe = createTemporaryObject(socketComponent, root);
        verify(probe.bind("127.0.0.1", 0));
        listener.port = probe.localPort;
        probe.close();

        agent.start();
        verify(listener.active);
        announce(agent, {});
        agent.stop();
        verify(!listener.active);
        compare(agent.model.count, 1);
    }

    function test_listedFromLoopbackAndExpiredWhileListening() {
        const agent = createTemporaryObject(agentComponent, root);
        const listener = listenerOf(agent);
        const probe = createTemporaryObject(socketComponent, root);
        verify(probe.bind("127.0.0.1", 0));
        listener.address = "127.0.0.1";
        listener.port = probe.localPort;
        probe.close();
        agent.start();
        verify(listener.active);

        const sender = createTemporaryObject(socketComponent, root);
        verify(sender.bind("127.0.0.1", 0));
        sender.sendDatagram("NOTIFY * HTTP/1.1\r\nCACHE-CONTROL: max-age=1\r\nNT: " + syslogType
                            + "\r\nSYSLOG-PORT.TERRIX.COM: 5514\r\nSYSLOG-HOSTNAME.TERRIX.COM: console-host\r\n\r\n",
                            "127.0.0.1", listener.port);
        tryCompare(agent.model, "count", 1, 5000);
        compare(agent.model.get(0).displayName, "console-host (127.0.0.1:5514)");
        compare(agent.model.get(0).outputLocation, "syslog://127.0.0.1:5514");
        // Gone within maxAge + 5 s of the announcement, by the agent's own timer.
        tryCompare(agent.model, "count", 0, 7000);
    }
}
