import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

TestCase {
    name: "VelkitModule"

    function creationError(typeName) {
        try {
            Qt.createQmlObject("import Terrix.Velkit 1.0\n" + typeName + " {}", this, "inline")
        } catch (e) {
            return e.qmlErrors.length > 0 ? e.qmlErrors[0].message : String(e)
        }
        return ""
    }

    function test_uncreatableReasons_data() {
        return [
            { tag: "VelkitObject", type: "VelkitObject" },
            { tag: "VelkitError", type: "VelkitError" },
            { tag: "Environment", type: "Environment" },
            { tag: "Logging", type: "Logging" },
            { tag: "StandardPaths", type: "StandardPaths" }
        ]
    }

    function test_uncreatableReasons(data) {
        compare(creationError(data.type), "The Terrix type " + data.type + " is not creatable")
    }

    // Velkit is registered as the singleton and again as an uncreatable type;
    // the name must still reach the singleton.
    function test_singletonReachedByName() {
        verify(/^\d+\.\d+\.\d+$/.test(Velkit.version), Velkit.version)
        verify(Velkit.standardPaths !== null)
        compare(Velkit.standardPaths, Velkit.standardPaths)
        verify(creationError("Velkit") !== "")
    }

    function test_serviceEnumerations() {
        compare(StandardPaths.TempLocation, 7)
        compare(StandardPaths.AppLocalDataLocation, StandardPaths.DataLocation)
        compare(StandardPaths.LocateDirectory, 1)
        compare(Velkit.standardPaths.writableLocation(StandardPaths.HomeLocation),
                Velkit.environment.value("HOME"))
    }

    function test_environment() {
        var spy = []
        var handler = function(name, value) { spy.push([name, value]) }
        Velkit.environment.valueChanged.connect(handler)
        compare(Velkit.environment.setValue("TF_QML_TEST", "v1"), undefined)
        compare(Velkit.environment.value("TF_QML_TEST"), "v1")
        compare(Velkit.environment.setValue("TF_QML_TEST", undefined), "v1")
        compare(Velkit.environment.remove("TF_QML_TEST"), undefined)
        compare(Velkit.environment.value("TF_QML_TEST", 42), 42)
        Velkit.environment.valueChanged.disconnect(handler)
        compare(spy.length, 2)
        compare(spy[0][1], "v1")
        compare(spy[1][1], "")
    }

    function test_colours() {
        compare(Velkit.contrastColor("white"), Qt.rgba(0, 0, 0, 1))
        compare(Velkit.contrastColor("#000000"), Qt.rgba(1, 1, 1, 1))
        compare(Velkit.contrastColor("white", "#ff0000"), Qt.rgba(1, 0, 0, 1))
        var a = Velkit.alphaColor("#ff0000", 0.5)
        fuzzyCompare(a.a, 0.5, 0.01)
    }

    // An override above 0 wins over the screen; 0 or less returns to it.
    function test_displayScaleFactor() {
        var changes = 0
        var handler = function() { changes++ }
        Velkit.displayScaleFactorChanged.connect(handler)
        var screenScale = Velkit.displayScaleFactor
        verify(screenScale > 0.5 && screenScale < 4)
        Velkit.displayScaleFactor = 2
        compare(Velkit.displayScaleFactor, 2)
        Velkit.displayScaleFactor = 2
        compare(changes, 2)
        Velkit.displayScaleFactor = -1
        compare(Velkit.displayScaleFactor, screenScale)
        compare(changes, 3)
        Velkit.displayScaleFactorChanged.disconnect(handler)
    }
}
