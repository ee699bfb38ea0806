import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

TestCase {
    name: "Network"

    // A binding follows the state live.
    property bool online: Velkit.network.isOnline

    function test_networkObject() {
        compare(typeof Velkit.network.isOnline, "boolean")
        compare(online, Velkit.network.isOnline)
        compare(Velkit.network, Velkit.network)
        verify(Velkit.network.interfaces.length > 0)
        verify(Velkit.network.addresses.some(function(a) { return a.address === "127.0.0.1" && a.isLoopback }))
        compare(Network.ConfigurationStateActive, 14)
        compare(Network.ProtocolIPv6, 1)
        verify(Array.isArray(Velkit.network.getConfigurations(Network.ConfigurationStateActive)))
    }

    function test_proxy() {
        var proxy = Velkit.network.proxy
        compare(proxy, Velkit.network.proxy)
        compare(proxy.type, NetworkProxy.NoProxy)
        proxy.url = "http://proxy.invalid:3128"
        proxy.type = NetworkProxy.HttpProxy
        compare(proxy.url.toString(), "http://proxy.invalid:3128")
        compare(proxy.type, NetworkProxy.HttpProxy)
        proxy.type = NetworkProxy.NoProxy
        compare(proxy.type, NetworkProxy.NoProxy)
    }
}
