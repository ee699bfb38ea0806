import QtQuick 2.15
import QtQuick.Controls 1.4
import QtTest 1.15
import Terrix.Velkit 1.0

import "../../../../app/qml/XForms/controls"
import "../support/Find.js" as Find
import "../XForms/standins"

// The parts of the choice controls on the stand-in form view: radio items
// sharing a group, check items, the select field, the choice list and the
// choice panel.
Item {
    id: root

    width: 520
    height: 600

    ControlFormViewStandIn {
        id: xform

        anchors.fill: parent

        // Texts in another language than the default carry its name.
        function textValue(object) {
            var text = typeof object === "string" ? object : object ? object["#text"] : "";
            return text && language > "" ? text + "@" + language : text || "";
        }

        // A label object's "image" member is its image.
        function mediaValue(object, type) {
            return object && typeof object === "object" && type === "image" && object.image ? object.image : "";
        }
    }

    // The media preview that a choice's image pushes.
    Component {
        id: valuesPreview

        Item {
            property var values
        }
    }

    TestCase {
        id: testCase

        name: "XFormChoiceItems"
        when: windowShown

        Component {
            id: groupComponent

            XFormRadioGroup {}
        }

        Component {
            id: radioComponent

            XFormRadioControl {
                width: 200
            }
        }

        Component {
            id: checkComponent

            XFormCheckControl {}
        }

        Component {
            id: fieldComponent

            XFormSelectField {
                width: 300
                padding: 4
            }
        }

        Component {
            id: listComponent

            XFormSelectListView {
                width: 300
                padding: 4
            }
        }

        Component {
            id: panelComponent

            XFormSelectPanel {}
        }

        function choices(count) {
            var list = [];
            for (var i = 1; i <= count; i++) {
                list.push({ label: "Choice " + i, value: String(i) });
            }
            return list;
        }

        // A group and its radio items, one per choice, in a column.
        function radioItems(count, properties) {
            var group = createTemporaryObject(groupComponent, testCase);
            return {
                group: group,
                items: choices(count).map(function (choice, index) {
                    var item = createTemporaryObject(radioComponent, root, Object.assign({
                        label: choice.label, value: choice.value, radioGroup: group, y: index * 40
                    }, properties || {}));
                    return item;
                })
            };
        }

        function checkedValues(items) {
            return items.filter(function (item) {
                return item.radioButton.checked;
            }).map(function (item) {
                return item.value;
            });
        }

        function init() {
            xform.language = "";
            xform.languageDirection = Qt.LeftToRight;
        }

        function test_radioItemsShareTheGroup() {
            var radios = radioItems(3);
            var group = radios.group;
            group.value = 2;
            compare(checkedValues(radios.items), ["2"]);
            group.value = "zz";
            compare(checkedValues(radios.items), []);

            var order = [];
            group.valueChanged.connect(function () { order.push("value"); });
            group.labelChanged.connect(function () { order.push("label"); });
            mouseClick(radios.items[0].radioButton, 5, 5);
            compare(group.value, "1");
            compare(group.label, "Choice 1");
            compare(group.text, "Choice 1");
            compare(order, ["value", "label"]);
            mouseClick(radios.items[2].radioButton, 5, 5);
            compare(checkedValues(radios.items), ["3"]);

            // The chosen choice clicked again clears the selection.
            mouseClick(radios.items[2].radioButton, 5, 5);
            compare(group.value, undefined);
            compare(group.label, undefined);
            compare(group.text, "");
            compare(checkedValues(radios.items), []);
        }

        // An item made after the selection shows it at once.
        function test_lateItemShowsTheSelection() {
            var group = createTemporaryObject(groupComponent, testCase, { value: 1 });
            var item = createTemporaryObject(radioComponent, root, { label: "One", value: "1", radioGroup: group });
            verify(item.radioButton.checked);
        }

        function test_readOnlyGroup() {
            var radios = radioItems(2);
            radios.group.readOnly = true;
            mouseClick(radios.items[0].radioButton, 5, 5);
            compare(radios.group.value, undefined);
            radios.group.value = "2";
            compare(checkedValues(radios.items), ["2"]);
        }

        function test_groupTextFollowsTheLanguage() {
            var group = createTemporaryObject(groupComponent, testCase, { label: { "#text": "One" } });
            var texts = [];
            group.textChanged.connect(function () { texts.push(group.text); });
            xform.language = "fr";
            compare(texts, ["One@fr"]);
            compare(group.text, "One@fr");
        }

        function test_likertPutsTheIndicatorAbove() {
            var item = radioItems(1, { appearance: "likert" }).items[0];
            var button = item.radioButton;
            compare(button.orientation, Qt.Vertical);
            verify(item.likert);
            var indicator = Find.all(button, "indicatorLoader")[0];
            var label = Find.all(button, "labelLoader")[0];
            tryVerify(function () { return label.height > 0; });
            verify(indicator.y + indicator.height <= label.y, "indicator above the label");
            compare(Find.all(button, "labelText")[0].horizontalAlignment, Text.AlignHCenter);
        }

        function test_rightToLeft() {
            xform.languageDirection = Qt.RightToLeft;
            var button = radioItems(1).items[0].radioButton;
            var indicator = Find.all(button, "indicatorLoader")[0];
            var label = Find.all(button, "labelLoader")[0];
            tryVerify(function () { return label.width > 0; });
            verify(indicator.x > label.x, "indicator at the right");
            compare(button.horizontalAlignment, Text.AlignRight);
        }

        readonly property var imageLabel: ({ "#text": "Cat", "image": Qt.resolvedUrl("cat.png") })

        // "compact" shows a choice's image alone; a tap on the image opens
        // its preview and leaves the selection as it was.
        function test_choiceImages_data() {
            return [
                { tag: "radio", component: radioComponent, appearance: "", text: "Cat" },
                { tag: "radio compact", component: radioComponent, appearance: "compact", text: "" },
                { tag: "check compact", component: checkComponent, appearance: "quickcompact", text: "" },
                { tag: "check", component: checkComponent, appearance: "", text: "Cat" }
            ];
        }

        function test_choiceImages(data) {
            var group = createTemporaryObject(groupComponent, testCase);
            var properties = { label: testCase.imageLabel, value: "cat", appearance: data.appearance };
            if (data.component === radioComponent) {
                properties.radioGroup = group;
            }
            var item = createTemporaryObject(data.component, root, properties);
            var button = item.radioButton || item.checkBox;
            compare(button.text, data.text);
            var loader = Find.all(item, "imageButtonLoader")[0];
            verify(loader.active);
            tryVerify(function () { return loader.item.width > 0; });
            mouseClick(loader.item);
            compare(xform.popoverStackView.depth, 1);
            verify(xform.popoverStackView.currentItem.values === testCase.imageLabel);
            verify(!button.checked, "no selection");
            compare(group.value, undefined);
            xform.popoverStackView.clear();
        }

        function test_checkItem() {
            var item = createTemporaryObject(checkComponent, root, { label: "One", value: 1 });
            var changes = 0;
            item.checkBox.checkedChanged.connect(function () { changes++; });
            item.setValue(["1"]);
            verify(!item.checkBox.checked, "strict comparison");
            item.setValue([1]);
            verify(item.checkBox.checked);
            compare(changes, 1);
            item.setValue([]);
            verify(!item.checkBox.checked);
            compare(changes, 2);
        }

        function test_selectField() {
            var field = createTemporaryObject(fieldComponent, root, { text: "x" });
            mouseClick(field);
            verify(field.dropdownVisible);
            verify(String(field.arrow.source).indexOf("arrow-up.png") >= 0);
            mouseClick(field);
            verify(!field.dropdownVisible);
            verify(String(field.arrow.source).indexOf("arrow-down.png") >= 0);

            field.count = 0;
            verify(!field.arrow.visible);
            compare(field.mouseArea.cursorShape, Qt.ArrowCursor);
            mouseClick(field);
            verify(!field.dropdownVisible);

            verify(!field.valueText.font.strikeout);
            field.valid = false;
            verify(field.valueText.font.strikeout);
            fuzzyCompare(field.radius, field.height * 0.16, 0.01);
        }

        function test_selectFieldArrowInRightToLeft() {
            xform.languageDirection = Qt.RightToLeft;
            var field = createTemporaryObject(fieldComponent, root, { text: "x" });
            tryVerify(function () { return field.valueText.width > 0; });
            verify(field.arrow.x < field.valueText.x, "arrow at the left");
        }

        // The list is as high for 3 choices as for 40; hidden, it takes none.
        function test_listHeight_data() {
            return [{ tag: "3 choices", count: 3 }, { tag: "40 choices", count: 40 }];
        }

        function test_listHeight(data) {
            var group = createTemporaryObject(groupComponent, testCase);
            var list = createTemporaryObject(listComponent, root, { model: choices(data.count), radioGroup: group });
            compare(list.height, 150 * Velkit.displayScaleFactor + 8);
            compare(list.itemView.count, data.count);
            list.visible = false;
            compare(list.height, 0);
        }

        function test_panelColumns() {
            var panel = createTemporaryObject(panelComponent, root, { width: 520 * Velkit.displayScaleFactor });
            compare(panel.columns, Math.floor(520 * Velkit.displayScaleFactor / xform.style.gridColumnWidth));
            panel.width = xform.style.gridColumnWidth / 2;
            compare(panel.columns, 1);
            panel.columns = 1;
            panel.width = 1000;
            compare(panel.columns, 1);
            panel.visible = false;
            compare(panel.height, 0);
        }

        function test_panelFirstColumnAtTheRightInRightToLeft() {
            xform.languageDirection = Qt.RightToLeft;
            var panel = createTemporaryObject(panelComponent, root, { width: 400 });
            panel.columns = 2;
            var first = createTemporaryObject(checkComponent, panel.controlsGrid, { label: "1", value: "1" });
            var second = createTemporaryObject(checkComponent, panel.controlsGrid, { label: "2", value: "2" });
            tryVerify(function () { return first.x !== second.x; });
            verify(first.x > second.x);
        }
    }
}
