import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Networking 1.0

TestCase {
    id: root
    name: "NetworkAddress"

    NetworkAddress { id: address }
    SignalSpy { id: changed; target: address; signalName: "addressChanged" }

    function init() {
        address.clear();
        changed.clear();
    }

    function test_newAddressIsNull() {
        const fresh = Qt.createQmlObject("import Terrix.Velkit.Networking 1.0; NetworkAddress {}", root);
        compare(fresh.address, "");
        verify(fresh.isNull);
        compare(fresh.protocol, NetworkAddress.ProtocolUnknown);
        fresh.destroy();
    }

    function test_protocolNumbersAreQts() {
        compare(NetworkAddress.ProtocolIPv4, 0);
        compare(NetworkAddress.ProtocolIPv6, 1);
        compare(NetworkAddress.ProtocolAny, 2);
        compare(NetworkAddress.ProtocolUnknown, -1);
    }

    function test_writes_data() {
        return [
            { tag: "IPv4", text: "192.168.0.7", expected: "192.168.0.7", isNull: false, protocol: NetworkAddress.ProtocolIPv4, loopback: false, multicast: false, secondEmits: false },
            { tag: "loopback", text: "127.0.0.1", expected: "127.0.0.1", isNull: false, protocol: NetworkAddress.ProtocolIPv4, loopback: true, multicast: false, secondEmits: false },
            { tag: "multicast", text: "239.255.255.250", expected: "239.255.255.250", isNull: false, protocol: NetworkAddress.ProtocolIPv4, loopback: false, multicast: true, secondEmits: false },
            { tag: "IPv6", text: "::1", expected: "::1", isNull: false, protocol: NetworkAddress.ProtocolIPv6, loopback: true, multicast: false, secondEmits: false },
            // Compared with the held address's text form, so these notify every time.
            { tag: "non-canonical", text: "2001:DB8:0:0:0:0:0:1", expected: "2001:db8::1", isNull: false, protocol: NetworkAddress.ProtocolIPv6, loopback: false, multicast: false, secondEmits: true },
            { tag: "unparsable", text: "no.such.address", expected: "", isNull: true, protocol: NetworkAddress.ProtocolUnknown, loopback: false, multicast: false, secondEmits: true },
        ];
    }

    function test_writes(data) {
        address.address = data.text;
        compare(changed.count, 1);
        compare(address.address, data.expected);
        compare(address.isNull, data.isNull);
        compare(address.protocol, data.protocol);
        compare(address.isLoopback, data.loopback);
        compare(address.isMulticast, data.multicast);
        address.address = data.text;
        compare(changed.count, data.secondEmits ? 2 : 1);
    }

    function test_scopeId() {
        address.address = "fe80::1";
        changed.clear();
        address.scopeId = "lo";
        compare(changed.count, 1);
        compare(address.scopeId, "lo");
        address.scopeId = "lo";
        compare(changed.count, 1);
    }

    function test_clearResetsToNull() {
        address.address = "10.0.0.1";
        changed.clear();
        address.clear();
        compare(changed.count, 1);
        verify(address.isNull);
        compare(address.address, "");
    }

    function test_isInSubnet() {
        address.address = "192.168.5.9";
        const subnet = Qt.createQmlObject("import Terrix.Velkit.Networking 1.0; NetworkAddress { address: '192.168.5.0' }", root);
        verify(address.isInSubnet(subnet, 24));
        verify(!address.isInSubnet(subnet, 30));
        verify(!address.isInSubnet(null, 24));
        subnet.destroy();
    }
}
