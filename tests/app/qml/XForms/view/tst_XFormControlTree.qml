import QtQuick 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../support"
import "../FormFixtures.js" as FormFixtures

// The body of a form as a tree of groups, repeats and question groups, each
// question registered by its nodeset.
Item {
    id: root

    width: 400
    height: 600

    TestCase {
        id: testCase

        name: "XFormControlTree"
        when: windowShown

        AppStandIn {
            id: app
        }

        PositionSourceManagerStandIn {
            id: positionManager
        }

        Component {
            id: formComponent

            XForm {
                width: 400
                height: 600
                positionSourceManager: positionManager
            }
        }

        function openText(surveyName, text, properties) {
            var initial = properties || {};
            initial.source = FormFixtures.surveyFolder(surveyName, text).fileUrl(surveyName + ".xml");
            var form = createTemporaryObject(formComponent, root, initial);
            compare(form.status, form.statusReady, form.errorMessage);
            return form;
        }

        function openFixture(fixture) {
            return openText(fixture, FormFixtures.fixtureText(fixture));
        }

        // A form of one field /data/q with the bind attributes and body element.
        function questionForm(bindAttributes, element) {
            return "<h:html xmlns='http://www.w3.org/2002/xforms' xmlns:h='http://www.w3.org/1999/xhtml'>"
                    + "<h:head><model><instance><data><q/></data></instance>"
                    + "<instance id='cities'><root/></instance>"
                    + "<bind nodeset='/data/q' " + bindAttributes + "/></model></h:head>"
                    + "<h:body>" + element + "</h:body></h:html>";
        }

        // The QML type name of an item made by the view.
        function typeName(item) {
            return String(item).replace(/(_QML(TYPE)?_\d+)?\(0x[0-9a-f]+.*\)$/, "");
        }

        // The nearest item of a type around an item.
        function enclosing(item, type) {
            var found = item.parent;
            while (found && typeName(found) !== type) {
                found = found.parent;
            }
            return found;
        }

        function texts(items) {
            return items.map(function (item) { return item.text; });
        }

        function children(item) {
            return Array.prototype.slice.call(item.children);
        }

        function init() {
            TestLog.clear();
        }

        // --- The walk -----------------------------------------------------------

        function test_bodyInDocumentOrder() {
            var form = openFixture("visits");
            var nodes = form.controlNodes;
            var column = nodes["/visit/name"].group.parent;
            var items = children(column);
            compare(items.length, 7);
            compare(typeName(items[0]), "QQuickTextInput");
            verify(items[1] === nodes["/visit/name"].group);
            verify(items[2] === nodes["/visit/count"].group);
            verify(items[3] === nodes["/visit/kind"].group);
            compare(typeName(items[4]), "XFormGroupControl");
            compare(typeName(items[5]), "XFormRepeatControl");
            compare(typeName(items[6]), "XFormPaddingControl");
            verify(column.relevant);

            verify(TestLog.contains("Skip #comment"));
            verify(TestLog.contains("Skip #comment[0]"));
            verify(TestLog.contains("Skip #comment[1]"));
        }

        function test_controlNodes() {
            var form = openFixture("visits");
            var node = form.controlNodes["/visit/name"];
            compare(Object.keys(node), ["control", "formElement", "group"]);
            verify(node.formElement === form.json.body.input[0]);
            compare(typeName(node.control), "XFormInputControl");
            verify(node.control.binding === form.findBinding("/visit/name"));
            verify(node.control.formData === form.formData);
            verify(node.control.formElement === node.formElement);
            verify(node.group.binding === node.control.binding);
            compare(node.group.flat, false);
            // Label, hint and control, in this order.
            compare(children(node.group.contentItems), [node.group.labelControl, node.group.hintControl, node.control]);
            compare(node.group.labelControl.required, true);
            compare(node.group.labelControl.value, "Nom");
            compare(node.group.hintControl.hintText, "Comme écrit");
            compare(form.controlNodes["/visit/count"].group.labelControl.required, false);
            compare(form.controlNodes["/visit/count"].group.hintControl, undefined);
            verify(TestLog.contains("addControlNode /visit/name XFormInputControl"));
        }

        // A group's label and hint are its header and hint control, above its
        // questions; neither is walked again as a child.
        function test_groupHeaderAndHint() {
            var form = openFixture("visits");
            var group = form.controlNodes["/visit/details/greeting"].group.parent.parent;
            compare(typeName(group), "XFormGroupControl");
            verify(group.binding === form.findBinding("/visit/details"));
            var items = children(group.contentItems);
            compare(items.length, 7);
            verify(items[0] === group.labelControl);
            compare(typeName(items[0]), "XFormGroupLabel");
            compare(items[0].labelText, "Details");
            verify(items[1] === group.hintControl);
            compare(items[1].hintText, "Only when someone was met");
            verify(items[2] === form.controlNodes["/visit/details/greeting"].group);
            verify(items[5] === form.controlNodes["/visit/details/spot"].group);
            // An element without a control shows its name.
            compare(typeName(items[6]), "QQuickText");
            compare(items[6].text, "trigger");
            compare(items[6].width, group.contentItems.width);
            verify(TestLog.contains("Unhandled control type: trigger"));
            verify(!TestLog.contains("Unhandled control type: hint"));
            verify(!TestLog.contains("Unhandled control type: label"));
        }

        function test_topLevelRepeat() {
            var form = openFixture("visits");
            var repeat = enclosing(form.controlNodes["/visit/people/person"].group, "XFormRepeatControl");
            compare(typeName(repeat), "XFormRepeatControl");
            compare(repeat.nodeset, "/visit/people");
            compare(repeat.appearance, "");
            compare(repeat.binding, null);
            verify(repeat.formData === form.formData);
            verify(repeat.formElement === form.json.body.repeat);
            compare(repeat.labelControl, undefined);
            var items = children(repeat.contentItems);
            compare(items.length, 4);
            compare(typeName(items[0]), "XFormGroupLabel");
            compare(items[0].labelText, "People");
            compare(typeName(items[1]), "XFormHintControl");
            compare(items[1].hintText, "One per person");
            verify(items[2] === form.controlNodes["/visit/people/person"].group);
            verify(items[3] === form.controlNodes["/visit/people/age"].group);
        }

        // A repeat inside a group is handed the group's header.
        function test_repeatsInGroups() {
            var form = openFixture("household");
            compare(form.repeatNodesets, ["/household/site/trees", "/household/members", "/household/members/visits"]);
            ["/household/site/trees/species", "/household/members/member_name",
             "/household/members/visits/visit_date"].forEach(function (nodeset) {
                var repeat = enclosing(form.controlNodes[nodeset].group, "XFormRepeatControl");
                compare(typeName(repeat), "XFormRepeatControl", nodeset);
                var group = enclosing(repeat, "XFormGroupControl");
                compare(typeName(group), "XFormGroupControl", nodeset);
                verify(group.labelControl && repeat.labelControl === group.labelControl, nodeset);
            });
            compare(enclosing(form.controlNodes["/household/members/member_name"].group, "XFormRepeatControl")
                    .labelControl.labelText,
                    "Members");
        }

        // Relevance travels down the tree: a group follows its own expression,
        // its questions follow the group, and a question with its own expression
        // follows that.
        function test_relevance() {
            var form = openFixture("visits");
            var greeting = form.controlNodes["/visit/details/greeting"].group;
            var details = greeting.parent.parent;
            var age = form.controlNodes["/visit/people/age"].group;
            verify(details.relevant && details.visible);
            verify(greeting.relevant);
            verify(age.relevant);

            var count = form.controlNodes["/visit/count"].control;
            count.setValue("1");
            verify(details.relevant);
            verify(!age.relevant);
            verify(form.controlNodes["/visit/people/person"].group.relevant);

            count.setValue("0");
            verify(!details.relevant && !details.visible);
            verify(!greeting.relevant);
            // Nothing is destroyed: the question is still registered and shown
            // again with its group.
            count.setValue("5");
            verify(details.visible && greeting.relevant && age.relevant);
        }

        function test_calculatedQuestion() {
            var form = openFixture("visits");
            var greeting = form.controlNodes["/visit/details/greeting"].control;
            compare(typeName(greeting), "XFormNoteControl");
            form.controlNodes["/visit/name"].control.setValue("Ann");
            compare(greeting.value, "Ann");
            compare(form.formData.instance.visit.greeting, "Ann");
        }

        // --- Question controls ------------------------------------------------------

        function test_questionControls_data() {
            return [
                { tag: "text", bind: "type='string'", element: "<input ref='/data/q'/>", type: "XFormInputControl" },
                { tag: "decimal", bind: "type='decimal'", element: "<input ref='/data/q' appearance='distress'/>",
                  type: "XFormInputControl" },
                { tag: "no type", bind: "", element: "<input ref='/data/q'/>", type: "XFormInputControl" },
                { tag: "read-only int", bind: "type='int' readonly='true()'", element: "<input ref='/data/q'/>",
                  type: "XFormInputControl" },
                { tag: "distress", bind: "type='int'", element: "<input ref='/data/q' appearance='distress'/>",
                  type: "XFormSliderControl" },
                { tag: "date", bind: "type='date'", element: "<input ref='/data/q'/>", type: "XFormDateControl" },
                { tag: "date with another appearance", bind: "type='date'",
                  element: "<input ref='/data/q' appearance='no-calendar'/>", type: "XFormDateControl" },
                { tag: "month-year", bind: "type='date'", element: "<input ref='/data/q' appearance='month-year'/>",
                  type: "XFormMonthYearControl" },
                { tag: "year", bind: "type='date'", element: "<input ref='/data/q' appearance='year'/>",
                  type: "XFormMonthYearControl" },
                { tag: "dateTime", bind: "type='dateTime'", element: "<input ref='/data/q'/>",
                  type: "XFormDateTimeControl" },
                { tag: "time", bind: "type='time'", element: "<input ref='/data/q'/>", type: "XFormTimeControl" },
                { tag: "geopoint", bind: "type='geopoint'", element: "<input ref='/data/q'/>",
                  type: "XFormGeopointControl" },
                { tag: "geotrace", bind: "type='geotrace'", element: "<input ref='/data/q'/>",
                  type: "XFormGeopolyControl", properties: { polygon: false } },
                { tag: "geoshape", bind: "type='geoshape'", element: "<input ref='/data/q'/>",
                  type: "XFormGeopolyControl", properties: { polygon: true } },
                { tag: "multiline", bind: "type='string'", element: "<input ref='/data/q' appearance='multiline'/>",
                  type: "XFormMultiLineControl", properties: { formElement: undefined } },
                { tag: "read-only multiline", bind: "type='string' readonly='true()'",
                  element: "<input ref='/data/q' appearance='multiline'/>", type: "XFormMultiLineControl" },
                { tag: "note", bind: "type='string' readonly='true()'",
                  element: "<input ref='/data/q'><label>L</label></input>",
                  type: "XFormNoteControl", flat: true, properties: { formElement: undefined } },
                { tag: "empty query", bind: "type='string'", element: "<input ref='/data/q' query=''/>",
                  type: "XFormInputControl" },
                { tag: "query", bind: "type='string'",
                  element: "<input ref='/data/q' query=\"instance('cities')/root/item\"/>",
                  type: "XFormSelect1Control", query: "instance('cities')/root/item" },
                { tag: "query with autocomplete", bind: "type='string'",
                  element: "<input ref='/data/q' appearance='autocomplete' query='cities'/>",
                  type: "XFormSelect1ControlAuto", query: "cities" },
                { tag: "select1", bind: "type='select1'",
                  element: "<select1 ref='/data/q'><item><label>A</label><value>a</value></item></select1>",
                  type: "XFormSelect1Control", items: 1 },
                { tag: "select1 minimal", bind: "type='select1'",
                  element: "<select1 ref='/data/q' appearance='minimal'/>",
                  type: "XFormSelect1Control", properties: { appearance: "minimal", itemset: null } },
                { tag: "select1 autocomplete", bind: "type='select1'",
                  element: "<select1 ref='/data/q' appearance='autocomplete'/>", type: "XFormSelect1ControlAuto" },
                { tag: "select1 itemset before query", bind: "type='select1'",
                  element: "<select1 ref='/data/q' query='other'><itemset nodeset=\"instance('cities')/root/item\">"
                           + "<value ref='name'/><label ref='label'/></itemset></select1>",
                  type: "XFormSelect1Control", itemset: "instance('cities')/root/item" },
                { tag: "select", bind: "type='select'",
                  element: "<select ref='/data/q'><item><label>A</label><value>a</value></item>"
                           + "<item><label>B</label><value>b</value></item></select>",
                  type: "XFormSelectControl", items: 2, properties: { columns: 1 } },
                { tag: "select empty appearance", bind: "type='select'",
                  element: "<select ref='/data/q' appearance=''/>",
                  type: "XFormSelectControl", properties: { columns: 1, items: undefined } },
                { tag: "select minimal", bind: "type='select'", element: "<select ref='/data/q' appearance='minimal'/>",
                  type: "XFormSelectControl", properties: { columns: 1 } },
                { tag: "select horizontal", bind: "type='select'",
                  element: "<select ref='/data/q' appearance='horizontal'/>", type: "XFormSelectControl",
                  columnsFitWidth: true },
                { tag: "upload", bind: "type='binary'", element: "<upload ref='/data/q' mediatype='image/*'/>",
                  type: "XFormUploadControl", properties: { mediatype: "image/*" } },
                { tag: "signature", bind: "type='binary'",
                  element: "<upload ref='/data/q' mediatype='audio/*' appearance='signature'/>",
                  type: "XFormSignatureControl", properties: { mediatype: "audio/*" } },
                { tag: "draw", bind: "type='binary'", element: "<upload ref='/data/q' appearance='draw'/>",
                  type: "XFormImageControl", properties: { mediatype: undefined } }
            ];
        }

        function test_questionControls(data) {
            var form = openText("question", questionForm(data.bind, data.element));
            var node = form.controlNodes["/data/q"];
            verify(node, "registered");
            compare(typeName(node.control), data.type);
            verify(node.control.binding === form.findBinding("/data/q"));
            verify(node.control.formData === form.formData);
            verify(node.control.parent === node.group.contentItems);
            compare(node.group.flat, !!data.flat);
            var properties = data.properties || {};
            for (var name in properties) {
                compare(node.control[name], properties[name], name);
            }
            // Without a count from the view, the columns that fit the panel.
            if (data.columnsFitWidth) {
                compare(node.control.columns,
                        Math.max(1, Math.floor(node.control.selectPanel.width / form.style.gridColumnWidth)));
            }
            if (data.items !== undefined) {
                compare(node.control.items.length, data.items);
                verify(node.control.items[0] === form.asArray(node.formElement.item)[0]);
            }
            if (data.query) {
                var itemset = node.control.itemset;
                compare(itemset.itemset, { "@nodeset": data.query, "external": true,
                                           "label": { "@ref": "jr:itext(label)" }, "value": { "@ref": "name" } });
                verify(itemset.formData === form.formData);
            }
            if (data.itemset) {
                compare(node.control.itemset.itemset["@nodeset"], data.itemset);
                verify(node.control.itemset.itemset === node.formElement.itemset);
            }
        }

        // Without a binding an input shows its label and hint only; the other
        // questions get their control, unregistered.
        function test_questionsWithoutABinding() {
            var form = openText("unbound", questionForm("type='string'",
                "<input ref='/data/none'><label>Lonely</label><hint>Nothing here</hint></input>"
                + "<select1 ref='/data/other'><label>Other</label></select1>"
                + "<upload ref='/data/file'/>"));
            compare(Object.keys(form.controlNodes || {}), []);
            // Reported once, with a count, never as a dump of each element.
            compare(TestLog.count("No binding for:"), 1);
            verify(TestLog.contains('No binding for: 1 form element(s), the first with ref: "/data/none"'));
            var items = [];
            var stack = [form];
            while (stack.length > 0) {
                var item = stack.pop();
                var name = typeName(item);
                if (name.indexOf("XForm") === 0 && name !== "XForm") {
                    items.push(item);
                }
                Array.prototype.push.apply(stack, children(item));
            }
            var names = items.map(typeName);
            compare(names.filter(function (name) { return name === "XFormGroupControl"; }).length, 3);
            compare(names.filter(function (name) { return name === "XFormInputControl"; }).length, 0);
            compare(names.filter(function (name) { return name === "XFormSelect1Control"; }).length, 1);
            compare(names.filter(function (name) { return name === "XFormUploadControl"; }).length, 1);
        }

        // Focus on a text or multi-line input is remembered; on other controls not.
        function test_focusItem() {
            var form = openFixture("visits");
            compare(form.focusItem, null);
            var name = form.controlNodes["/visit/name"].control;
            name.focus = true;
            verify(form.focusItem === name);
            form.controlNodes["/visit/details/when"].control.focus = true;
            verify(form.focusItem === name);
            var remarks = form.controlNodes["/visit/details/remarks"].control;
            remarks.focus = true;
            verify(form.focusItem === remarks);
            remarks.focus = false;
            verify(form.focusItem === remarks);
        }

        // --- Lookups ----------------------------------------------------------------

        function test_findBinding() {
            var form = openFixture("household");
            compare(form.findBinding("/household/site/site_name")["@nodeset"], "/household/site/site_name");
            // A bare name finds the first bind whose last step it is.
            compare(form.findBinding("instanceID")["@nodeset"], "/household/xmeta/instanceID");
            compare(form.findBinding("age")["@nodeset"], "/household/members/age");
            // A full path finds only its own bind.
            compare(form.findBinding("/other/members/age"), null);
            compare(form.findBinding("nothing"), null);
        }

        function test_findObject() {
            var form = openFixture("visits");
            var count = form.findObject("/visit/count");
            verify(count === form.json.body.input[1]);
            compare(count["#tagName"], "input");
            var group = form.findObject("/visit/details");
            verify(group === form.json.body.group);
            compare(group["#tagName"], "group");
            // Questions inside groups are not searched.
            compare(form.findObject("/visit/details/when"), null);
        }

        function test_asArray() {
            var form = openFixture("visits");
            compare(form.asArray("text"), "text");
            compare(form.asArray([]), [[]]);
            compare(form.asArray({ a: 1 }), [{ a: 1 }]);
            var list = [1, 2];
            verify(form.asArray(list) === list);
            compare(form.asArray(null), null);
            compare(form.asArray(undefined), undefined);
            compare(form.asArray(""), "");
        }

        function test_addControlNodeReplaces() {
            var form = openFixture("visits");
            var binding = form.findBinding("/visit/name");
            var first = form.controlNodes["/visit/name"];
            var other = form.controlNodes["/visit/count"];
            form.addControlNode(binding, other.group, other.control, other.formElement);
            verify(form.controlNodes["/visit/name"].control === other.control);
            verify(form.controlNodes["/visit/name"] !== first);

            var keys = Object.keys(form.controlNodes).length;
            form.addControlNode(null, other.group, other.control, other.formElement);
            form.addControlNode(binding, other.group, null, other.formElement);
            compare(Object.keys(form.controlNodes).length, keys);
        }
    }
}
