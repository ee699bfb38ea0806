import QtQuick 2.15
import QtTest 1.15
import QtLocation 5.15

// The installed map provider as a Qt Location application finds it, with
// QT_PLUGIN_PATH naming the prefix's Qt plugin folder (install_test.py).
// Only the named provider is loaded: the others are listed from their
// metadata alone.
TestCase {
    name: "InstalledMapProvider"

    Plugin {
        id: provider
        name: "Makerloft"
    }

    function test_theProviderIsFoundByName() {
        verify(provider.availableServiceProviders.indexOf("Makerloft") >= 0,
               "providers found: " + provider.availableServiceProviders)
        verify(provider.isAttached, "the provider did not load")
        verify(provider.supportsMapping())
        verify(provider.supportsGeocoding())
        verify(provider.supportsRouting())
    }
}
