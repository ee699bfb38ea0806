import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// qmltestrunner gives each file an engine of its own: this file and
// tst_runtime_second.qml both reach the one singleton and create objects
// with it, the second after this file's engine is gone.
TestCase {
    name: "RuntimeFirstEngine"

    function test_createsAndReadsTheSingleton() {
        var text = TerrixRuntime.createObject("Text", { text: "first \"quoted\"" })
        verify(text !== null)
        compare(text.text, "first \"quoted\"")
        compare(TerrixRuntime.version, "100.0.0.1536")
        compare(TerrixRuntime.objectType, "TerrixRuntime")
        compare(Enums.MapStatusReady, 2)
    }

    // The last error text is a property beside the base's error signal.
    function test_readsAndClearsTheLastError() {
        compare(typeof TerrixRuntime.error, "string")
        TerrixRuntime.clearError()
        compare(TerrixRuntime.error, "")
        compare(typeof TerrixRuntime.isInstallOK, "boolean")
    }

    function test_refusesAnUncreatableType() {
        var made = TerrixRuntime.createObject("RuntimeError")
        compare(made, null)
    }
}
