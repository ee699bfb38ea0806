import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms"
import "../../../../../app/qml/XForms/model/XFormNumberText.js" as NumberText
import "../../support"
import "../FormFixtures.js" as FormFixtures

// Whole numbers as written, on a real form in the locales a surveyor's
// system sets: the text stays as it is typed, and it is either the whole
// number it reads as (grouped only as the locale groups, with blanks or
// its own mark) or no value with a message that it is no whole number:
// never another number, never the constraint's range message, never the
// rows of a count it does not hold.
Item {
    id: root

    width: 400
    height: 1600

    Item {
        id: app

        property Settings settings: Settings {}
        property var userInfo

        anchors.fill: parent
        z: 10
    }

    TestCase {
        id: testCase

        name: "XFormWholeNumbers"
        when: windowShown

        PositionSourceManagerStandIn {
            id: positionManager
        }

        Component {
            id: formComponent

            XForm {
                width: root.width
                height: root.height
                positionSourceManager: positionManager
            }
        }

        SignalSpy {
            id: errorSpy

            signalName: "validationError"
        }

        // plots counts the rows of the repeat; stems has no constraint;
        // steps has spin buttons.
        readonly property string formText: "<h:html xmlns='http://www.w3.org/2002/xforms' "
                + "xmlns:h='http://www.w3.org/1999/xhtml' xmlns:jr='http://openrosa.org/javarosa'>"
                + "<h:head><model><instance><survey id='survey'>"
                + "<plots/><stems/><steps/><plot jr:template=''><note/></plot>"
                + "</survey></instance>"
                + "<bind nodeset='/survey/plots' type='int' constraint='. &gt;= 0 and . &lt;= 50'"
                + " jr:constraintMsg='Between 0 and 50 plots'/>"
                + "<bind nodeset='/survey/stems' type='int'/>"
                + "<bind nodeset='/survey/steps' type='int'/>"
                + "<bind nodeset='/survey/plot/note' type='string'/>"
                + "</model></h:head><h:body>"
                + "<input ref='/survey/plots'><label>Plots</label></input>"
                + "<input ref='/survey/stems'><label>Stems</label></input>"
                + "<input ref='/survey/steps' appearance='spinner'><label>Steps</label></input>"
                + "<repeat nodeset='/survey/plot' jr:count=' /survey/plots '>"
                + "<input ref='/survey/plot/note'><label>Note</label></input></repeat>"
                + "</h:body></h:html>"

        function open(localeName) {
            var source = FormFixtures.surveyFolder("wholenumbers", formText).fileUrl("wholenumbers.xml");
            var form = createTemporaryObject(formComponent, root, { source: source });
            compare(form.status, form.statusReady, form.errorMessage);
            form.locale = Qt.locale(localeName);
            errorSpy.target = form;
            errorSpy.clear();
            return form;
        }

        function control(form, nodeset) {
            var node = form.controlNodes[nodeset];
            verify(node && node.control, "no control for " + nodeset);
            return node.control;
        }

        function stored(form, nodeset) {
            return form.formData.valueByField(form.schema.fieldNodes[nodeset]);
        }

        // The text reaches the field as typed, key by key, or, for marks no
        // key gives (the locale's no-break blanks), as a paste.
        function enter(field, data) {
            field.forceActiveFocus();
            tryVerify(function () { return field.activeFocus; }, 1000, "no focus");
            if (data.paste) {
                field.insert(field.cursorPosition, data.text);
                return;
            }
            for (var i = 0; i < data.text.length; i++)
                keyClick(data.text.charAt(i));
        }

        // value undefined: the text is no whole number in that locale.
        function test_wholeNumberTexts_data() {
            var plots = "/survey/plots", stems = "/survey/stems";
            return [
                { tag: "fr decimal comma in a count", locale: "fr_FR", nodeset: plots, text: "10,75", value: undefined },
                { tag: "fr decimal point in a count", locale: "fr_FR", nodeset: plots, text: "10.75", value: undefined },
                { tag: "de decimal comma in a count", locale: "de_DE", nodeset: plots, text: "10,75", value: undefined },
                { tag: "en comma in a count", locale: "en_US", nodeset: plots, text: "10,75", value: undefined },
                { tag: "fr grouped with a typed blank", locale: "fr_FR", nodeset: stems, text: "1 075", value: 1075 },
                { tag: "fr grouped with its own blank", locale: "fr_FR", nodeset: stems, text: "1\u202f075", paste: true, value: 1075 },
                { tag: "fr grouped twice", locale: "fr_FR", nodeset: stems, text: "1 075 000", value: 1075000 },
                { tag: "fr blank in a group", locale: "fr_FR", nodeset: stems, text: "10 75", value: undefined },
                { tag: "fr group too long", locale: "fr_FR", nodeset: stems, text: "1 0750", value: undefined },
                { tag: "sv grouped with a typed blank", locale: "sv_SE", nodeset: stems, text: "1 075", value: 1075 },
                { tag: "sv grouped with its own blank", locale: "sv_SE", nodeset: stems, text: "1\u00a0075", paste: true, value: 1075 },
                { tag: "de_CH grouped with its own mark", locale: "de_CH", nodeset: stems, text: "1\u2019075", paste: true, value: 1075 },
                { tag: "de_CH grouped with a plain apostrophe", locale: "de_CH", nodeset: stems, text: "1'075", value: undefined },
                { tag: "de grouped with a point", locale: "de_DE", nodeset: stems, text: "1.075", value: undefined },
                { tag: "en grouped with a comma", locale: "en_US", nodeset: stems, text: "1,075", value: undefined },
                { tag: "en blank where none groups", locale: "en_US", nodeset: stems, text: "1 075", value: undefined }
            ];
        }

        function test_wholeNumberTexts(data) {
            var form = open(data.locale);
            var input = control(form, data.nodeset);
            // An earlier answer must not stay behind a text that is no value.
            input.setValue(2, 1);
            compare(stored(form, data.nodeset), 2);
            // A count without a value keeps the rows it had.
            var rowsBefore = form.formData.getTableRows("plot").length;
            input.textField.forceActiveFocus();
            input.textField.selectAll();
            keyClick(Qt.Key_Backspace);
            enter(input.textField, data);
            compare(input.textField.text, data.text, "the text as written");
            keyClick(Qt.Key_Tab);
            tryVerify(function () { return !input.textField.activeFocus; }, 1000, "the focus stayed");
            compare(stored(form, data.nodeset), data.value);

            var rows = form.formData.getTableRows("plot").length;
            compare(rows, data.nodeset === "/survey/plots" && data.value !== undefined ? data.value : rowsBefore,
                    "rows of the count");

            var check = input.validateInput();
            var said = errorSpy.count > 0 ? errorSpy.signalArguments[errorSpy.count - 1][0].message : undefined;
            if (data.value === undefined) {
                var message = '<b>' + (data.nodeset === "/survey/plots" ? "Plots" : "Stems") + '</b>: "'
                        + data.text + '" is not a whole number';
                compare(said, message, "message at editing");
                verify(check, "no message before saving");
                compare(check.message, message);
            } else {
                compare(said, undefined, "no message");
                compare(check, undefined);
                compare(input.textField.textColor, form.style.inputTextColor);
            }
        }

        // A spin step goes on from the whole number the text reads as, and
        // from a text that is none to no value: never from its digits or
        // its decimals.
        function test_wholeNumberSpinSteps_data() {
            return [
                { tag: "fr grouped", locale: "fr_FR", text: "1 075", shown: "1076", value: 1076 },
                { tag: "fr decimal comma", locale: "fr_FR", text: "10,75", shown: "", value: undefined },
                { tag: "en decimal point", locale: "en_US", text: "10.75", shown: "", value: undefined }
            ];
        }

        function test_wholeNumberSpinSteps(data) {
            var form = open(data.locale);
            var input = control(form, "/survey/steps");
            verify(input.showSpinners);
            input.textField.text = data.text;
            input.spinValue({ step: 1 }, false);
            compare(input.textField.text, data.shown);
            compare(stored(form, "/survey/steps"), data.value);
        }

        // The reading itself, on plain texts: a locale's group separator as
        // Qt's locale data names it. The texts that must stay refused (the old
        // reading refused every group) pin which separators group.
        function test_wholeNumberReading_data() {
            return [
                { tag: "comma separator never groups", text: "1,075", separator: ",", value: undefined },
                { tag: "point separator never groups", text: "1.075", separator: ".", value: undefined },
                { tag: "narrow no-break blank", text: "12\u202f345\u202f678", separator: "\u202f", value: 12345678 },
                { tag: "typed blank for a no-break one", text: "12 345", separator: "\u00a0", value: 12345 },
                { tag: "other no-break blank", text: "12\u202f345", separator: "\u00a0", value: undefined },
                { tag: "negative grouped", text: "-1 075", separator: "\u202f", value: -1075 },
                { tag: "leading separator", text: " 075", separator: "\u202f", value: undefined },
                { tag: "no separator", text: "1 075", separator: "", value: undefined }
            ];
        }

        function test_wholeNumberReading(data) {
            compare(NumberText.numberValue(data.text, "int", ",", data.separator), data.value);
        }
    }
}
