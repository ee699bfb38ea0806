import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

TestCase {
    name: "Settings"

    // The application's default settings, shared with the declared ones below.
    Settings { id: store }

    property Settings typed: store

    function declare(properties) {
        return Qt.createQmlObject("import Terrix.Velkit 1.0\nSettings { " + properties + " }", this, "declared")
    }

    function init() {
        ["title", "count", "tint", "flags", "Camera/captureResolution"].forEach(function(key) { store.remove(key) })
        store.synchronize()
    }

    function test_declaredValuesAreWrittenWhenAbsent() {
        var settings = declare('property string title: "declared"; property int count: 3; property color tint: "#80ff0000"')
        settings.synchronize()
        store.synchronize()
        compare(settings.title, "declared")
        compare(store.value("title"), "declared")
        compare(store.numberValue("count"), 3)
        compare(store.colorValue("tint"), Qt.rgba(1, 0, 0, 128 / 255))
        settings.destroy()
    }

    function test_storedValuesWinAndChangesAreStored() {
        store.setValue("count", 9)
        store.setValue("title", "stored")
        store.setValue("flags", [1, 2])
        store.synchronize()
        var settings = declare('property string title: "declared"; property int count: 3; property var flags')
        compare(settings.title, "stored")
        compare(settings.count, 9)
        compare(settings.flags.length, 2)

        var spy = Qt.createQmlObject("import QtTest 1.15\nSignalSpy { signalName: \"valueChanged\" }", this)
        spy.target = settings
        settings.count = 11
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], "count")
        settings.synchronize()
        store.synchronize()
        compare(store.numberValue("count"), 11)

        // A blank text removes the key rather than storing it.
        settings.title = "   "
        settings.synchronize()
        store.synchronize()
        verify(!store.contains("title"))
        settings.destroy()
    }

    function test_valueRules() {
        store.setValue("Camera/captureResolution", 2, 2.0)
        verify(!store.contains("Camera/captureResolution"))
        store.setValue("Camera/captureResolution", 1, 2)
        compare(store.numberValue("Camera/captureResolution"), 1)
        store.setValue("Camera/captureResolution", null)
        compare(store.value("Camera/captureResolution", "none"), "none")
        store.setValue("title", "  b")
        compare(store.value("title"), "  b")
        store.setColorValue("tint", "red")
        compare(store.value("tint"), "#ff0000")
        compare(store.boolValue("missing", true), true)
    }

    function test_settingsTypeIsCreatableAndTyped() {
        verify(typed === store)
        verify(store.path.length > 0)
        store.fallbacksEnabled = false
        compare(store.fallbacksEnabled, false)
        store.fallbacksEnabled = true
    }
}
