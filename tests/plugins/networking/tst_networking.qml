import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Networking 1.0

TestCase {
    id: root
    name: "Networking"

    function creationError(typeName) {
        try {
            const object = Qt.createQmlObject("import Terrix.Velkit.Networking 1.0; " + typeName + " {}", root);
            object.destroy();
            return "";
        } catch (error) {
            return error.qmlErrors[0].message;
        }
    }

    function test_uncreatableTypes_data() {
        return [
            { tag: "NetworkInterface", type: "NetworkInterface" },
            { tag: "NetworkConfiguration", type: "NetworkConfiguration" },
            { tag: "AbstractSocket", type: "AbstractSocket" },
        ];
    }

    function test_uncreatableTypes(data) {
        compare(creationError(data.type), "The Terrix type " + data.type + " is not creatable");
    }

    function test_singletonIsNotCreatable() {
        // The name resolves to the singleton, which QML cannot instantiate.
        verify(creationError("Networking") !== "");
    }

    function test_creatableTypes_data() {
        return [ { tag: "NetworkAddress" }, { tag: "NetworkHost" }, { tag: "TcpSocket" }, { tag: "UdpSocket" } ];
    }

    function test_creatableTypes(data) {
        compare(creationError(data.tag), "");
    }

    function test_addressConstants() {
        compare(Networking.nullAddress, "");
        compare(Networking.broadcastAddress, "255.255.255.255");
        compare(Networking.localHostAddress, "127.0.0.1");
        compare(Networking.localHostIPv6Address, "::1");
        compare(Networking.anyAddress, "0.0.0.0"); // Qt writes the dual-stack any address so
        compare(Networking.anyIPv4Address, "0.0.0.0");
        compare(Networking.anyIPv6Address, "::");
    }

    function test_hostAndInterfaces() {
        verify(Networking.hostName.length > 0);
        verify(typeof Networking.domainName === "string");
        verify(typeof Networking.isOnline === "boolean");

        const interfaces = Networking.interfaces;
        verify(interfaces.length > 0);
        let loopback = null;
        for (let i = 0; i < interfaces.length; ++i) {
            if (interfaces[i].isLoopback)
                loopback = interfaces[i];
        }
        verify(loopback !== null, "no loopback interface");
        verify(loopback.valid);
        verify(loopback.name.length > 0);
        const texts = [];
        for (let j = 0; j < loopback.addresses.length; ++j)
            texts.push(loopback.addresses[j].address);
        verify(texts.indexOf("127.0.0.1") >= 0, texts.join(","));

        const all = [];
        for (let k = 0; k < Networking.addresses.length; ++k)
            all.push(Networking.addresses[k].address);
        verify(all.indexOf("127.0.0.1") >= 0, all.join(","));

        // Every read makes a new object for the same interface.
        const first = Networking.interfaces[0];
        const again = Networking.interfaces[0];
        verify(first !== again);
        compare(first.name, again.name);

        verify(Networking.configurations.length >= 0);
        verify(Networking.activeConfiguration !== null);
    }

    function test_isSpecialAddress_data() {
        return [
            { tag: "empty", value: "", special: true },
            { tag: "loopback", value: "127.0.0.1", special: true },
            { tag: "IPv6 loopback", value: "::1", special: true },
            { tag: "broadcast", value: "255.255.255.255", special: true },
            { tag: "any IPv4", value: "0.0.0.0", special: true },
            { tag: "undefined", value: undefined, special: true },
            { tag: "unparsable", value: "not an address", special: true },
            { tag: "ordinary", value: "192.168.1.20", special: false },
            { tag: "ordinary IPv6", value: "2001:db8::1", special: false },
        ];
    }

    function test_isSpecialAddress(data) {
        compare(Networking.isSpecialAddress(data.value), data.special);
    }

    function test_isSpecialAddressOfAnAddressObject() {
        const address = Qt.createQmlObject("import Terrix.Velkit.Networking 1.0; NetworkAddress { address: '10.1.2.3' }", root);
        verify(!Networking.isSpecialAddress(address));
        address.address = "127.0.0.1";
        verify(Networking.isSpecialAddress(address));
        address.destroy();
    }

    function test_isSpecialAddressWarnsOfOtherValues() {
        // The message starts with the function's signature, which each
        // compiler spells in its own way: only its name is matched.
        ignoreWarning(/^static QHostAddress VelkitNetworking::AbstractSocket::toHostAddress\(.*\) Not a storing or QObject: "42"$/);
        verify(Networking.isSpecialAddress(42));
    }
}
