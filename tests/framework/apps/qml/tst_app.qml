import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0
TestCase {
    name: "App"

    // An App is read from the document that declares it: here the component
    // file beside its appinfo.json, loaded by another document.
    Loader { id: loader; source: "data/SampleApp.qml" }
    property App sample: loader.item
    AppInfo { id: info }
    SignalSpy { id: pathSpy; target: info; signalName: "pathChanged" }

    function test_appReadsItsOwnFolder() {
        compare(sample.info.title, "Sample")
        compare(sample.info.version, "1.10.25")
        compare(sample.info.propertyValue("textColor"), "#4c4c4c")
        compare(sample.info.propertyValue("missing", "fallback"), "fallback")
        compare(sample.info.value("itemInfo/owner"), "mapper")
        compare(sample.folder.folderName, "data")
        verify(String(sample.info.source).endsWith("/data/SampleApp.qml"))
    }

    function test_settingsFileIsNamedAfterTheItem() {
        compare(sample.settings.path,
                Velkit.resolvedPath("~/Terrix/Makerloft/Settings/0a1b2c3d.json"))
        verify(sample.settings === sample.settings)
    }

    function test_dependencies() {
        compare(sample.dependencies.length, 1)
        compare(sample.dependency("BASE MAP").itemId, "def")
        compare(sample.dependency("itemId", "DEF").name, "Base map")
        compare(sample.dependency("nothing"), null)
        compare(sample.dependencies[0].typeString, "Undefined")
        verify(sample.dependencies[0].folderPath.endsWith("/Terrix/Makerloft/Data/def"))
    }

    function test_onlyTheProgramsEnvironmentIsSet() {
        compare(Velkit.environment.value("VELKIT_APP_SAMPLE"), "sample")
        verify(Velkit.environment.value("PATH") !== "/not/allowed")
    }

    function test_rootOnlyArgumentsAndBackButton() {
        compare(sample.arguments.length, 0)
        compare(sample.backButtonAction, App.BackButtonQuit)
        sample.backButtonAction = App.BackButtonSignal
        compare(sample.backButtonAction, App.BackButtonSignal)
    }

    function test_appInfoFromQml() {
        pathSpy.clear()
        info.path = sample.folder.path
        compare(pathSpy.count, 1)
        compare(info.itemId, "0a1b2c3d")
        compare(info.type, AppInfo.App)
        compare(info.typeString, "App")
        verify(info.isLocal)
        verify(info.isValid)
        compare(info.tags, ["survey", "forms"])
        info.tags = [" a ", "", "b"]
        compare(info.tags, ["a", "b"])
        info.setValue("itemInfo/created", new Date(86400000))
        compare(info.itemInfo.created, 86400000)
        compare(info.created.getTime(), 86400000)
    }

    function test_appList() {
        var list = Qt.createQmlObject("import Terrix.Velkit 1.0; AppInfoList { nullTitle: 'New' }", this)
        compare(list.filter.types, AppInfo.App)
        compare(list.apps.length, 1)
        compare(list.apps[0].title, "New")
        verify(list.folderPath(AppInfoList.Settings).endsWith("/Terrix/Makerloft/Settings"))
        compare(list.folderPath(99), ".")
        verify(list.searchQuery.indexOf("Native Application") > 0)
        list.destroy()
    }

    function test_uncreatableTypes_data() {
        return [
            { tag: "AppFilter" }, { tag: "Network" }, { tag: "NetworkProxy" }, { tag: "AppDependency" }
        ]
    }

    function test_uncreatableTypes(data) {
        try {
            Qt.createQmlObject("import Terrix.Velkit 1.0; " + data.tag + " {}", this)
            fail("created " + data.tag)
        } catch (e) {
            verify(String(e.qmlErrors[0].message).indexOf("The Terrix type " + data.tag + " is not creatable") >= 0,
                   e.qmlErrors[0].message)
        }
    }
}
