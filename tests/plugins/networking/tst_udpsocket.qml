import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Networking 1.0

// Datagrams between two sockets on 127.0.0.1; no multicast group is joined.
TestCase {
    id: root
    name: "UdpSocket"

    Component {
        id: socketComponent
        UdpSocket {
            property var received: []
            onDatagramReceived: received.push({ datagram: datagram, address: address, port: port })
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function boundReceiver() {
        const receiver = createTemporaryObject(socketComponent, root);
        verify(receiver.bind("127.0.0.1", 0));
        compare(receiver.state, AbstractSocket.StateBound);
        verify(receiver.localPort > 0);
        compare(receiver.localAddress.address, "127.0.0.1");
        return receiver;
    }

    function test_enumerationNumbersAreQts() {
        compare(AbstractSocket.StateBound, 4);
        compare(AbstractSocket.OpenModeReadWrite | AbstractSocket.OpenModeText, 19);
        compare(AbstractSocket.BindModeReuseAddressHint, 4);
        compare(AbstractSocket.ProtocolUnknown, -1);
        compare(AbstractSocket.ErrorUnknown, -1);
        compare(AbstractSocket.ErrorTemporary, 22);
        compare(AbstractSocket.TextEncodingUnknown, -1);
        compare(AbstractSocket.TextEncodingLocal8Bit, 2);
    }

    function test_bindWithoutArguments() {
        const socket = createTemporaryObject(socketComponent, root);
        verify(socket.bind());
        compare(socket.state, AbstractSocket.StateBound);
        verify(socket.localPort > 0);
        socket.close();
        compare(socket.state, AbstractSocket.StateUnconnected);
    }

    function test_bindRefusesUnparsableAddress() {
        const socket = createTemporaryObject(socketComponent, root);
        const errors = createTemporaryObject(spyComponent, root, { target: socket, signalName: "errorChanged" });
        verify(!socket.bind("not an address", 0));
        compare(socket.state, AbstractSocket.StateUnconnected);
        compare(errors.count, 0);
    }

    function test_bindFailureReportsError() {
        const first = boundReceiver();
        const second = createTemporaryObject(socketComponent, root);
        const errors = createTemporaryObject(spyComponent, root, { target: second, signalName: "errorChanged" });
        verify(!second.bind("127.0.0.1", first.localPort, AbstractSocket.BindModeDontShareAddress));
        verify(errors.count > 0);
        compare(second.error, AbstractSocket.ErrorAddressInUse);
        verify(second.errorString.length > 0);
    }

    function test_datagramsAsTextAndBytes_data() {
        return [
            { tag: "UTF-8 text", encoding: AbstractSocket.TextEncodingUtf8, send: "grüße", expected: "grüße" },
            { tag: "Latin-1 text", encoding: AbstractSocket.TextEncodingLatin1, send: "café", expected: "café" },
        ];
    }

    function test_datagramsAsTextAndBytes(data) {
        const receiver = boundReceiver();
        receiver.textEncoding = data.encoding;
        const sender = createTemporaryObject(socketComponent, root, { textEncoding: data.encoding });
        verify(sender.bind("127.0.0.1", 0));
        sender.sendDatagram(data.send, "127.0.0.1", receiver.localPort);
        tryCompare(receiver.received, "length", 1, 5000);
        compare(receiver.received[0].datagram, data.expected);
        compare(receiver.received[0].address, "127.0.0.1");
        compare(receiver.received[0].port, sender.localPort);
    }

    function test_bytesWithUnknownEncoding() {
        const receiver = boundReceiver();
        receiver.textEncoding = AbstractSocket.TextEncodingUnknown;
        const sender = createTemporaryObject(socketComponent, root);
        sender.sendDatagram("hé", "127.0.0.1", receiver.localPort);
        tryCompare(receiver.received, "length", 1, 5000);
        const bytes = new Uint8Array(receiver.received[0].datagram);
        compare(Array.from(bytes), [0x68, 0xc3, 0xa9]);
    }

    function test_textEncodingNotifiesOnChangeOnly() {
        const socket = createTemporaryObject(socketComponent, root);
        const spy = createTemporaryObject(spyComponent, root, { target: socket, signalName: "textEncodingChanged" });
        compare(socket.textEncoding, AbstractSocket.TextEncodingUtf8);
        socket.textEncoding = AbstractSocket.TextEncodingUtf8;
        compare(spy.count, 0);
        socket.textEncoding = AbstractSocket.TextEncodingLatin1;
        compare(spy.count, 1);
    }

    // An empty text or byte array is still a datagram: it is sent, and
    // arrives as an empty text or as no bytes.
    function test_emptyDatagram_data() {
        return [
            { tag: "empty text", datagram: "", encoding: AbstractSocket.TextEncodingUtf8 },
            { tag: "empty text in Latin-1", datagram: "", encoding: AbstractSocket.TextEncodingLatin1 },
            { tag: "no bytes", datagram: new ArrayBuffer(0), encoding: AbstractSocket.TextEncodingUnknown },
        ];
    }

    function test_emptyDatagram(data) {
        const receiver = boundReceiver();
        receiver.textEncoding = data.encoding;
        // The sender's encoding converts texts only; bytes go as they are.
        const sender = createTemporaryObject(socketComponent, root);
        if (data.encoding >= 0)
            sender.textEncoding = data.encoding;
        verify(sender.bind("127.0.0.1", 0));
        sender.sendDatagram(data.datagram, "127.0.0.1", receiver.localPort);
        sender.sendDatagram("marker", "127.0.0.1", receiver.localPort);
        tryCompare(receiver.received, "length", 2, 5000);
        const first = receiver.received[0];
        if (data.encoding === AbstractSocket.TextEncodingUnknown)
            compare(new Uint8Array(first.datagram).length, 0);
        else
            compare(first.datagram, "");
        compare(first.port, sender.localPort);
        // The marker sent behind it arrives second.
        const second = receiver.received[1].datagram;
        compare(typeof second === "string" ? second : String.fromCharCode.apply(null, Array.from(new Uint8Array(second))),
                "marker");
    }

    function test_twoPendingDatagramsInOrder() {
        const receiver = boundReceiver();
        const sender = createTemporaryObject(socketComponent, root);
        sender.sendDatagram("first", "127.0.0.1", receiver.localPort);
        sender.sendDatagram("second", "127.0.0.1", receiver.localPort);
        tryCompare(receiver.received, "length", 2, 5000);
        compare(receiver.received[0].datagram, "first");
        compare(receiver.received[1].datagram, "second");
    }

    function test_sendDatagramSendsNothing_data() {
        return [
            { tag: "null", datagram: null, address: "127.0.0.1" },
            { tag: "undefined", datagram: undefined, address: "127.0.0.1" },
            { tag: "host name", datagram: "hello", address: "localhost" },
        ];
    }

    function test_sendDatagramSendsNothing(data) {
        const receiver = boundReceiver();
        const sender = createTemporaryObject(socketComponent, root);
        sender.sendDatagram(data.datagram, data.address, receiver.localPort);
        // A marker sent afterwards arrives first and alone.
        sender.sendDatagram("marker", "127.0.0.1", receiver.localPort);
        tryCompare(receiver.received, "length", 1, 5000);
        wait(100);
        compare(receiver.received.length, 1);
        compare(receiver.received[0].datagram, "marker");
    }

    function test_sendDatagramOfANumberWarns() {
        const receiver = boundReceiver();
        const sender = createTemporaryObject(socketComponent, root);
        // The message starts with the function's signature, which each
        // compiler spells in its own way: only its name is matched.
        ignoreWarning(/^QByteArray VelkitNetworking::AbstractSocket::toData\(.*\) const Unsupported data type: "42"$/);
        sender.sendDatagram(42, "127.0.0.1", receiver.localPort);
        sender.sendDatagram("marker", "127.0.0.1", receiver.localPort);
        tryCompare(receiver.received, "length", 1, 5000);
        compare(receiver.received[0].datagram, "marker");
    }

    function test_joinMulticastGroupRefusesUnparsableGroup() {
        const socket = boundReceiver();
        const changed = createTemporaryObject(spyComponent, root, { target: socket, signalName: "multicastInterfaceChanged" });
        const errors = createTemporaryObject(spyComponent, root, { target: socket, signalName: "errorChanged" });
        // Only the function's name is matched (see above).
        ignoreWarning(/^bool VelkitNetworking::UdpSocket::changeMembership\(.*\) Null address: "not a group"$/);
        verify(!socket.joinMulticastGroup("not a group"));
        compare(changed.count, 0);
        compare(errors.count, 0);
    }

    function test_multicastInterfaceOfSameIndexChangesNothing() {
        const socket = boundReceiver();
        const changed = createTemporaryObject(spyComponent, root, { target: socket, signalName: "multicastInterfaceChanged" });
        socket.multicastInterface = null;
        socket.multicastInterface = socket.multicastInterface;
        compare(changed.count, 0);
    }
}
