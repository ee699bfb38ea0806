import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Networking 1.0

import "../../../../app/qml/template"

// The listener is bound to 127.0.0.1 on a free port; no multicast group is
// joined or sent to.
TestCase {
    id: root

    name: "SSDPListener"

    Component {
        id: listenerComponent

        SSDPListener {
            property var received: []

            address: "127.0.0.1"
            onMessageReceived: received.push({ message: message, address: address, port: port })
        }
    }

    Component {
        id: socketComponent

        UdpSocket {}
    }

    function freePort() {
        const probe = createTemporaryObject(socketComponent, root);
        verify(probe.bind("127.0.0.1", 0));
        const port = probe.localPort;
        probe.close();
        return port;
    }

    function boundSender() {
        const sender = createTemporaryObject(socketComponent, root);
        verify(sender.bind("127.0.0.1", 0));
        return sender;
    }

    function startedListener() {
        const listener = createTemporaryObject(listenerComponent, root, { port: freePort() });
        listener.start();
        verify(listener.active);
        return listener;
    }

    function test_parse_data() {
        return [
            {
                tag: "NOTIFY with CRLF line ends",
                datagram: "NOTIFY * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nCACHE-CONTROL: max-age=60\r\n"
                          + "NT: urn:terrix-com:service:syslog:1\r\n\r\n",
                expected: {
                    type: "NOTIFY",
                    HOST: "239.255.255.250:1900",
                    "CACHE-CONTROL": "max-age=60",
                    NT: "urn:terrix-com:service:syslog:1",
                },
            },
            {
                tag: "M-SEARCH",
                datagram: "M-SEARCH * HTTP/1.1\r\nMAN: \"ssdp:discover\"\r\nMX: 2\r\n",
                expected: { type: "M-SEARCH", MAN: "\"ssdp:discover\"", MX: "2" },
            },
            {
                tag: "URL value kept whole",
                datagram: "NOTIFY * HTTP/1.1\nLOCATION: http://192.168.1.4:8080/desc.xml\n",
                expected: { type: "NOTIFY", LOCATION: "http://192.168.1.4:8080/desc.xml" },
            },
            {
                tag: "lower and mixed case names upper-cased, later value kept",
                datagram: "NOTIFY * HTTP/1.1\n  nt : first\nCache-Control:max-age=5\nNt: second\n",
                expected: { type: "NOTIFY", NT: "second", "CACHE-CONTROL": "max-age=5" },
            },
            {
                tag: "leading colon and lines without a colon skipped",
                datagram: "NOTIFY * HTTP/1.1\n:hidden: yes\nno colon here\n\nUSN: uuid:1\n",
                expected: { type: "NOTIFY", USN: "uuid:1" },
            },
            {
                tag: "request line found inside a longer line",
                datagram: "xx NOTIFY * HTTP/1.1 yy\n",
                expected: { type: "NOTIFY" },
            },
            { tag: "empty datagram", datagram: "", expected: "Invalid header:" },
            {
                tag: "two blanks before the asterisk",
                datagram: "NOTIFY  * HTTP/1.1\r\nNT: x\r\n",
                expected: "Invalid header:NOTIFY  * HTTP/1.1\r",
            },
            {
                tag: "search response",
                datagram: "HTTP/1.1 200 OK\r\nST: upnp:rootdevice\r\n",
                expected: "Invalid header:HTTP/1.1 200 OK\r",
            },
        ];
    }

    function test_parse(data) {
        const listener = createTemporaryObject(listenerComponent, root);
        compare(listener.parse(data.datagram), data.expected);
    }

    function test_idleUntilStartedAndAfterStop() {
        const listener = createTemporaryObject(listenerComponent, root, { port: freePort() });
        verify(!listener.active);
        listener.start();
        verify(listener.active);
        listener.stop();
        verify(!listener.active);
    }

    function test_bindFailureLeavesInactive() {
        const taken = createTemporaryObject(socketComponent, root);
        verify(taken.bind("127.0.0.1", 0, AbstractSocket.BindModeDontShareAddress));
        const listener = createTemporaryObject(listenerComponent, root, { port: taken.localPort });
        listener.start();
        verify(!listener.active);
    }

    function test_notifyEmittedWithSender() {
        const listener = startedListener();
        const sender = boundSender();
        sender.sendDatagram("NOTIFY * HTTP/1.1\r\nNT: urn:terrix-com:service:syslog:1\r\nNTS: ssdp:alive\r\n\r\n",
                            "127.0.0.1", listener.port);
        tryCompare(listener.received, "length", 1);
        const received = listener.received[0];
        compare(received.address, "127.0.0.1");
        compare(received.port, sender.localPort);
        compare(received.message, {
            type: "NOTIFY",
            NT: "urn:terrix-com:service:syslog:1",
            NTS: "ssdp:alive",
            address: "127.0.0.1",
            port: sender.localPort,
        });
    }

    function test_invalidDatagramNotPassedOn() {
        const listener = startedListener();
        const sender = boundSender();
        ignoreWarning(new RegExp("^SSDPListener invalid message: 127\\.0\\.0\\.1 " + sender.localPort
                                 + " Invalid header:HTTP/1\\.1 200 OK"));
        sender.sendDatagram("HTTP/1.1 200 OK\r\nST: upnp:rootdevice\r\n", "127.0.0.1", listener.port);
        sender.sendDatagram("M-SEARCH * HTTP/1.1\r\nMX: 1\r\n", "127.0.0.1", listener.port);
        tryCompare(listener.received, "length", 1);
        compare(listener.received[0].message.type, "M-SEARCH");
    }
}
