import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/model/XFormNodes.js" as Nodes

// Walking the Form JSON (XFormNodes.js), on converted elements.
TestCase {
    name: "XFormNodes"

    function init() {
        TestLog.clear();
    }

    // --- Form JSON --------------------------------------------------------

    // An element converted by the framework: a label, a comment, two items
    // (the second empty) and a hint held as a bare text.
    function convertedElement() {
        return Velkit.xmlToJson("<select1 ref='/a/b'><label>Pick</label><!-- note -->"
                                + "<item><value>1</value></item><item/><hint>Choose one</hint></select1>");
    }

    function test_childElements() {
        var element = convertedElement();
        compare(element["#nodes"], ["label", "#comment", "item[0]", "item[1]", "hint"]);

        var children = Nodes.childElements(element);
        compare(children.map(function (child) { return child["#tag"]; }),
                ["label", "item[0]", "item[1]", "hint"]);
        // Bare texts and empty elements come back as new objects.
        compare(children[0], { "#tag": "label", "#text": "Pick" });
        compare(children[2], { "#tag": "item[1]" });
        compare(children[3], { "#tag": "hint", "#text": "Choose one" });
        // An element object is tagged in the tree itself.
        verify(children[1] === element.item[0]);
        compare(element.item[0]["#tag"], "item[0]");
        compare(element.label, "Pick");

        compare(Nodes.childElements(undefined), []);
        compare(Nodes.childElements({ "@ref": "x" }), []);
    }

    function test_childNodeAndNames_data() {
        return [
            { tag: "indexed entry", entry: "item[1]", name: "item", index: "1" },
            { tag: "plain entry", entry: "label", name: "label", index: -1 },
            { tag: "index runs to the last bracket", entry: "a[1][2]", name: "a", index: "1][2" },
            { tag: "comment entry", entry: "#comment[0]", name: "#comment", index: "0" }
        ];
    }

    function test_childNodeAndNames(data) {
        compare(Nodes.nodeName(data.entry), data.name);
        compare(Nodes.nodeIndex(data.entry), data.index);
    }

    function test_childNode() {
        var element = convertedElement();
        verify(Nodes.childNode(element, "item[0]") === element.item[0]);
        compare(Nodes.childNode(element, "item[1]"), null);
        verify(Nodes.childNode(element, "item") === element.item);
        compare(Nodes.childNode(element, "label"), "Pick");
        compare(Nodes.childNode(element, "missing"), undefined);
    }

    function test_hasChildElements() {
        compare(Nodes.hasChildElements(convertedElement()), true);
        compare(Nodes.hasChildElements(Velkit.xmlToJson("<a><!-- only --><!-- comments --></a>")), false);
        compare(Nodes.hasChildElements({ "@ref": "x" }), false);
    }

    function test_attribute() {
        var element = convertedElement();
        compare(Nodes.attribute(element, "ref"), "/a/b");
        compare(Nodes.attribute(element, "appearance", "minimal"), "minimal");
        compare(Nodes.attribute({ "@appearance": "" }, "appearance", "minimal"), "");
        compare(Nodes.attribute(null, "ref", "none"), "none");
    }
}
