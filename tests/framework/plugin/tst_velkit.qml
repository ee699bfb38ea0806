import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

TestCase {
    id: testCase

    name: "Velkit"
    when: windowShown
    width: 200
    height: 100

    Rectangle {
        id: rect

        anchors.fill: parent
        color: "#ff0000"

        TextInput {
            id: input

            width: 100
            height: 20
        }
    }

    Component {
        id: itemComponent

        Item {}
    }

    function test_typeOf_data() {
        return [
            { tag: "undefined", value: undefined, expected: "undefined" },
            { tag: "null", value: null, expected: "null" },
            { tag: "string", value: "x", expected: "string" },
            { tag: "function", value: function() {}, expected: "function" },
            { tag: "numbers", value: [1, 2], expected: "array" },
            { tag: "double", value: 3.5, expected: "double" },
            { tag: "int", value: 3, expected: "int" },
            { tag: "bool", value: true, expected: "bool" },
            { tag: "object", value: {}, expected: "object" },
            { tag: "date", value: new Date(), expected: "date" },
            { tag: "color", value: Qt.rgba(1, 0, 0, 1), expected: "color" },
            { tag: "point", value: Qt.point(1, 2), expected: "point" },
            { tag: "rect", value: Qt.rect(1, 2, 3, 4), expected: "rect" }
        ]
    }

    function test_typeOf(data) {
        compare(Velkit.typeOf(data.value), data.expected)
    }

    function test_typeOfObjects() {
        compare(Velkit.typeOf(rect), "QQuickRectangle")
        compare(Velkit.typeOf(rect, true), "Rectangle")
        var item = itemComponent.createObject(testCase)
        compare(Velkit.typeOf(item, true), "Item")
        item.destroy()
        verify(Velkit.typeOf(testCase).indexOf("_QMLTYPE_") > 0)
        compare(Velkit.typeOf(testCase, true), "TestCase")
    }

    function test_instanceOf() {
        verify(Velkit.instanceOf(rect, "QQuickItem"))
        verify(Velkit.instanceOf(rect, "QObject"))
        verify(Velkit.instanceOf(input, "QQuickTextInput"))
        verify(!Velkit.instanceOf(rect, "QQuickTextInput"))
        verify(!Velkit.instanceOf(rect, ""))
        verify(Velkit.instanceOf(2.5, "double"))
        verify(Velkit.instanceOf("a", "string"))
        verify(Velkit.instanceOf(1, 2))              // the type given by a value of it
        verify(!Velkit.instanceOf("a", "b"))
        verify(!Velkit.instanceOf(1.5, "string"))
    }

    function test_uuids() {
        compare(Velkit.createUuidString(1).length, 36)
        compare(Velkit.createUuidString(2).length, 32)
        compare(Velkit.createId().length, 32)
        verify(/^[0-9a-f]{32}$/.test(Velkit.createId()))
        compare(Velkit.createUuidString().length, 38)
        compare(Velkit.createUuidString(-1)[0], "{")
        verify(Velkit.createId() !== Velkit.createId())
    }

    function test_importPaths() {
        var changes = 0
        var handler = function() { changes++ }
        Velkit.importPathListChanged.connect(handler)
        Velkit.removeImportPath("/no/such/folder")
        compare(changes, 0)
        var folder = Velkit.standardPaths.writableLocation(StandardPaths.HomeLocation)
        Velkit.addImportPath(folder)
        compare(Velkit.importPathList[0], folder)
        compare(changes, 1)
        Velkit.removeImportPath(folder)
        verify(Velkit.importPathList.indexOf(folder) < 0)
        compare(changes, 2)
        Velkit.importPathListChanged.disconnect(handler)
    }

    function test_platform() {
        compare(Velkit.osName, "Linux")
        compare(Velkit.kernelType, "linux")
        verify(Velkit.qtVersion.indexOf("5.15") === 0)
        verify(Velkit.buildCpuArchitecture.length > 0)
        verify(Velkit.offlineStoragePath.length > 0)
        var names = Velkit.availableLocaleNames
        verify(names.indexOf("en_US") >= 0)
        verify(names.indexOf("pt_BR") >= 0)
        var sorted = names.slice().sort()
        compare(names.join(","), sorted.join(","))
        compare(Velkit.resolvedUrl("http://a/b"), "http://a/b")
        compare(Velkit.player, null)   // not run by an app player
        compare(Velkit.objectToString(null), "null")
        compare(Velkit.objectToString(rect), "")
    }

    function test_sendKey() {
        input.text = ""
        input.forceActiveFocus()
        Velkit.sendKey("ab", input)
        compare(input.text, "ab")
        Velkit.sendKey(["c", { key: Qt.Key_D, text: "d" }], input)
        compare(input.text, "abcd")
        Velkit.sendKey(Qt.Key_Backspace, input)
        compare(input.text, "abc")
        Velkit.sendKey("e")   // the focused item is the target
        compare(input.text, "abce")
        Velkit.sendStandardKey(StandardKey.SelectAll, input)
        Velkit.sendKey(Qt.Key_Delete, input)
        compare(input.text, "")
    }

    function test_paths() {
        var home = Velkit.environment.value("HOME")
        compare(Velkit.userHomePath, home)
        compare(Velkit.resolvedPath("~/x"), home + "/x")
        compare(Velkit.resolvedPath("file://" + home + "/y"), home + "/y")
        compare(Velkit.resolvedPath("qrc:/images/a.png"), ":/images/a.png")
        compare(Velkit.resolvedPathUrl("~/z").toString(), "file://" + home + "/z")

        Velkit.setPathVariable("TfData", home + "/data")
        compare(Velkit.pathVariable("TfData"), home + "/data")
        compare(Velkit.resolvedPath("$TfData/a"), home + "/data/a")
        Velkit.setPathVariable("TfData", "")
        compare(Velkit.pathVariable("TfData"), "")
    }

    function test_folderObjects() {
        var first = Velkit.userHomeFolder
        var second = Velkit.userHomeFolder
        verify(first !== second)
        compare(first.path, second.path)
        compare(first.path, Velkit.userHomePath)
        verify(Velkit.temporaryFolder.path.length > 0)
        compare(Velkit.settings, Velkit.settings)

        var folder = Velkit.fileFolder("~")
        compare(folder.path, Velkit.userHomePath)
        compare(Velkit.typeOf(folder), "FileFolder")
        verify(Velkit.instanceOf(folder, "VelkitObject"))
        compare(Velkit.fileInfo("~/none.txt").exists, false)
        compare(Velkit.typeOf(Velkit.file("~/none.txt")), "File")
        compare(Velkit.fileFolder("file://" + Velkit.userHomePath).path, Velkit.userHomePath)
    }

    function test_userHomePathWrite() {
        var changes = 0
        var handler = function() { changes++ }
        Velkit.userHomePathChanged.connect(handler)
        var home = Velkit.userHomePath
        Velkit.userHomePath = home + "/other"
        compare(Velkit.resolvedPath("~/a"), home + "/other/a")
        Velkit.userHomePath = home + "/other"
        compare(changes, 1)
        Velkit.userHomePath = home
        compare(changes, 2)
        Velkit.userHomePathChanged.disconnect(handler)
    }

    function test_coreServices() {
        var json = Velkit.xmlToJson("<h:html xmlns:h='x'><a id='1'>t</a><a/><!--c--></h:html>")
        compare(json["#nodes"].join(","), "a[0],a[1],#comment")
        compare(json.a[0]["@id"], "1")
        compare(json.a[0]["#text"], "t")
        compare(json.a[1], null)
        compare(Velkit.xmlToJson("<a><!DOCTYPE"), {})

        compare(Velkit.binaryData("hé").size, 3)
        ignoreWarning(/Unsupported data type:/)
        var empty = Velkit.binaryData()
        verify(empty.isNull)
        compare(empty.size, 0)
        compare(Velkit.typeOf(Velkit.binaryData("x")), "BinaryData")

        compare(Velkit.localeInfo("pt_BR").vexaName, "pt-BR")
        compare(Velkit.typeOf(Velkit.localeInfo()), "LocaleInfo")
        compare(Velkit.urlInfo("http://h/p?a=1").host, "h")

        compare(Velkit.device, Velkit.device)
        compare(Velkit.clipboard, Velkit.clipboard)
        compare(Velkit.logging, Velkit.logging)
        compare(Velkit.typeOf(Velkit.logging), "Logging")
        compare(Velkit.typeOf(Velkit.clipboard), "Clipboard")
    }
}
