import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit.Runtime 1.0

// Renderers as QML documents declare them, with their lists, and renderers
// made from JSON by the runtime singleton.
TestCase {
    name: "QmlRenderers"

    ClassBreaksRenderer {
        id: breaks
        attributeName: "population"
        ClassBreakInfo { minimum: 0; maximum: 10; label: "low"; symbol: SimpleFillSymbol { color: "red" } }
        ClassBreakInfo { minimum: 10; maximum: 20 }
    }

    UniqueValueRenderer {
        id: values
        attributeNames: ["kind"]
        UniqueValueInfo { value: ["tree"]; label: "Tree" }
    }

    SimpleRenderer { id: simple; SimpleMarkerSymbol { size: 9 } }

    function test_declaredListsAddToTheRenderer() {
        compare(breaks.classBreaks.length, 2)
        compare(breaks.classBreaks[0].maximum, 10)
        compare(breaks.classBreaks[0].label, "")
        compare(breaks.classBreaks[0].symbol.symbolType, Enums.SymbolTypeSimpleFillSymbol)
        verify(breaks.classBreaks[0] !== breaks.classBreaks[0])
        verify(!breaks.hasOverlaps)
        compare(values.uniqueValues.length, 1)
        compare(values.uniqueValues[0].label, "Tree")
        compare(simple.symbol.size, 9)
        compare(simple.rendererType, Enums.RendererTypeSimple)
        compare(simple.json.type, "simple")
    }

    // An info declared as a child is added before its array bindings run,
    // so values come from infos made first.
    function test_valuesJoinedByTheirOrigin() {
        var info = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0\nUniqueValueInfo {}", values)
        info.value = ["oak", 3]
        compare(info.json.value, "oak,3")
        values.attributeNames = ["kind", "age"]
        values.addValue(info)
        compare(values.uniqueValues.length, 2)
        var read = values.uniqueValues[0].json.value === "oak\t3" ? values.uniqueValues[0] : values.uniqueValues[1]
        compare(read.json.value, "oak\t3")
        read.jsonDelimiter = "/"
        compare(read.json.value, "oak/3")
        info.destroy()
    }

    function test_rendererFromJsonThroughTheSingleton() {
        var made = TerrixRuntime.createObject("Renderer", {
            type: "uniqueValue", field1: "kind", defaultLabel: "other",
            uniqueValueInfos: [{ value: "tree", label: "Tree", symbol: { type: "vexaSMS", size: 5 } }]
        })
        verify(made !== null)
        compare(made.objectType, "UniqueValueRenderer")
        compare(made.rendererType, Enums.RendererTypeUniqueValue)
        compare(made.attributeNames, ["kind"])
        compare(made.defaultLabel, "other")
        compare(made.uniqueValues.length, 1)
        compare(made.uniqueValues[0].symbol.size, 5)
    }

    function test_invalidRangeIsAnError() {
        var info = Qt.createQmlObject("import Terrix.Velkit.Runtime 1.0\nClassBreakInfo { minimum: 5; maximum: 1 }", breaks)
        var errors = []
        breaks.error.connect(function (error) { errors.push(error.description) })
        breaks.addBreak(info)
        compare(errors, ["Invalid range"])
        compare(breaks.classBreaks.length, 2)
        info.destroy()
    }
}
