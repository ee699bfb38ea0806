import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

TestCase {
    name: "UrlInfo"

    UrlInfo { id: link }

    Text {
        id: hostText
        text: link.host
    }

    function init() {
        link.url = "tallyform://survey?itemId=abc&field:species=red+oak&field:note=a%26b%3Dc"
    }

    function test_linkParametersAsTheUserWroteThem() {
        var parameters = link.queryParameters
        compare(parameters.itemId, "abc")
        compare(parameters["field:species"], "red oak")
        compare(parameters["field:note"], "a&b=c")
        compare(Object.keys(parameters).length, 3)
    }

    function test_writeParametersFromScript() {
        var info = Qt.createQmlObject("import Terrix.Velkit 1.0\nUrlInfo { url: 'https://h/p' }", this)
        var changes = 0
        info.urlChanged.connect(function() { changes++ })
        info.queryParameters = { b: 2, a: "x y" }
        compare(info.query, "a=x y&b=2")
        compare(info.queryParameters.a, "x y")
        compare(changes, 1)
        info.queryPairDelimiter = ";"
        info.query = "a=1;b=2"
        compare(info.queryParameters.b, "2")
        info.destroy()
    }

    function test_bindingsFollowTheUrl() {
        compare(hostText.text, "survey")
        link.host = "other"
        compare(hostText.text, "other")
        verify(link.fromString("https://example.com:8080/x"))
        compare(hostText.text, "example.com")
        compare(link.port, 8080)
        link.port = -1
        compare(link.port, -1)
    }
}
