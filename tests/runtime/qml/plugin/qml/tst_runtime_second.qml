import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

TestCase {
    name: "RuntimeSecondEngine"

    function test_createsInItsOwnEngine() {
        var list = TerrixRuntime.createObject("DropArea", { keys: ["a", "b"] })
        verify(list !== null)
        compare(list.keys, ["a", "b"])
        var binding = TerrixRuntime.createObject("Binding", { value: { a: 1 } })
        compare(binding.value.a, 1)
    }

    function test_switchesLoggingOnce() {
        var changes = 0
        var counter = function() { changes += 1 }
        TerrixRuntime.loggingEnabledChanged.connect(counter)
        var before = TerrixRuntime.loggingEnabled
        TerrixRuntime.loggingEnabled = !before
        TerrixRuntime.loggingEnabled = !before
        TerrixRuntime.loggingEnabled = before
        TerrixRuntime.loggingEnabledChanged.disconnect(counter)
        compare(changes, 2)
    }
}
