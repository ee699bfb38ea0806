import QtQuick 2.15

import Terrix.Velkit 1.0

import "../model/XForm.js" as XFormJS
import "../model/XFormRecord.js" as Record
import "../model/XFormValueRules.js" as ValueRules

// Applies the form's value rules (XFormValueRules.js) to the open form's
// controls and record: binds the calculations, stores preloads, gives
// defaults and the default repeat rows, applies values handed in or loaded
// (a saved record among them), clears them, and stores the end timestamps
// and the values controls keep outside the record. The form view (view)
// delegates these members to it.
Item {
    id: valueSetter

    // The form view whose controls get the values.
    property var view
    property var formData

    visible: false

    Component {
        id: calculateComponent

        XFormCalculate {}
    }

    // Binds the calculations of a table and of its repeats: a question on
    // screen gets the live calculation as its calculatedValue; a calculation
    // without a question, or whose question's control is not made yet and
    // stores calculations as they are (storesCalculation), gets a hidden
    // calculation object.
    function bindCalculates(table) {
        if (!table) {
            table = view.schema.schema;
        }
        console.log("Binding calculates for:", table.name, table.nodeset);
        table.fields.forEach(function (field) {
            if (!isText(field.calculate)) {
                return;
            }
            var controlNode = view.controlNodes ? view.controlNodes[field.nodeset] : undefined;
            if (controlNode && !controlNode.made && controlNode.storesCalculation) {
                // Stands in for the control until it is made.
                controlNode.calculation = addCalculation(field, controlNode.calculationValue);
                return;
            }
            if (controlNode && !controlNode.made && !controlNode.takesCalculation) {
                // Known from its kind: making the control only to find it out
                // made every calculated choice question of a long form at once.
                console.warn("Control takes no calculated value:", field.nodeset);
                return;
            }
            if (controlNode) {
                if (!controlNode.control) {
                    console.error("No control associated with calculate node", JSON.stringify(field, undefined, 2));
                } else if (!("calculatedValue" in controlNode.control)) {
                    // Choice controls and the slider take no calculated value:
                    // assigning one would throw and leave the later questions
                    // without their calculations.
                    console.warn("Control takes no calculated value:", field.nodeset);
                } else {
                    controlNode.control.calculatedValue = formData.calculateBinding(field.binding);
                }
                return;
            }
            addCalculation(field);
        });
        table.relatedTables.forEach(bindCalculates);
    }

    function addCalculation(field, storedValue) {
        console.log("Adding calculate element:", field.name);
        var properties = { "formData": formData, "field": field };
        if (storedValue) {
            properties.storedValue = storedValue;
        }
        var calculation = calculateComponent.createObject(view.calculateNodes, properties);
        view.calculateNodes.append(calculation);
        return calculation;
    }

    // Stores the preload values (dates, timestamps, properties, unique ids)
    // of a table's own fields.
    function preloadValues(table) {
        if (!table) {
            table = view.schema.schema;
        }
        var now = Date.now();
        table.fields.forEach(function (field) {
            var value = ValueRules.preloadValue(field, now, function (name) {
                return XFormJS.systemProperty(app, name);
            }, function () {
                return Velkit.createUuidString(2);
            });
            if (!XFormJS.isEmpty(value)) {
                formData.setValue(field.binding, value);
            }
        });
    }

    // Sets the defaults of a table's fields through their controls.
    function setDefaultValues(table) {
        if (!table) {
            table = view.schema.schema;
        }
        table.fields.forEach(function (field) {
            if (XFormJS.isEmpty(field.defaultValue)) {
                return;
            }
            var controlNode = view.controlNodes ? view.controlNodes[field.nodeset] : undefined;
            if (!controlNode) {
                console.log("No control node for ", JSON.stringify(field, undefined, 2));
                return;
            }
            if (!controlNode.control) {
                console.error("No control associated with node", JSON.stringify(field, undefined, 2));
                return;
            }
            if (typeof controlNode.control.setValue !== "function") {
                console.error("setValue missing for controlNode", JSON.stringify(field, undefined, 2));
                return;
            }
            controlNode.control.setValue(field.defaultValue);
        });
    }

    function questionControl(field) {
        var controlNode = view.controlNodes ? view.controlNodes[field.nodeset] : undefined;
        if (!controlNode) {
            return undefined;
        }
        if (!controlNode.control) {
            console.error("No control associated with node", JSON.stringify(field, undefined, 2));
            return undefined;
        }
        if (typeof controlNode.control.setValue !== "function") {
            console.error("setValue missing for controlNode", JSON.stringify(field, undefined, 2));
            return undefined;
        }
        return controlNode.control;
    }

    // Sets values of a table's fields through their controls. Mode 1 fills
    // only empty fields; mode 2 applies empty values too, clearing their
    // questions; otherwise every non-empty value is applied.
    function setValues(table, values, mode) {
        if (!table) {
            table = view.schema.schema;
        }
        // Answers are personal data: the log names the fields only.
        console.log("setValues:", table.name, "fields:", JSON.stringify(Object.keys(values || {})), "mode:", mode);
        table.fields.forEach(function (field) {
            var value = formData.valueByField(field, values);
            if (!ValueRules.appliesValue(value, mode, function () { return formData.valueByField(field); })) {
                return;
            }
            if (field.attachment && !acceptsAttachment(value, mode)) {
                console.warn("setValues: attachment value refused for", field.name);
                if (view.initializing) {
                    // Not kept in the loaded record either.
                    formData.setFieldValue(field, undefined);
                }
                return;
            }
            if (!needsControl(field, value)) {
                return;
            }
            var control = questionControl(field);
            if (control) {
                control.setValue(value);
            }
        });
    }

    // Gives a new record the repeat rows that the form's instance holds beside
    // the repeats' templates; every repeat then shows its first row.
    function setDefaultRows() {
        var schema = view.schema;
        var rows = schema.defaultRows(schema.schema, view.instance[view.instanceName], false);
        var names = Object.keys(rows);
        if (names.length === 0) {
            return;
        }
        console.log("Default rows:", JSON.stringify(rows));
        var record = Record.rootRow(formData.instance, schema.schema.name);
        names.forEach(function (name) {
            record[name] = rows[name];
        });
        formData.tableRowIndexChanged("", -1);
    }

    // Loads a saved record into the record and the controls.
    function initializeValues(values) {
        view.initializing = true;
        formData.instance = JSON.parse(JSON.stringify(values || {}));
        setValues(undefined, formData.instance[view.schema.schema.name]);
        formData.tableRowIndexChanged("", -1);
        view.initializing = false;
    }

    // Whether a value may go into an attachment field: a bare file name that
    // exists in the attachments folder. Values handed in from outside (no
    // mode, not loading a saved record) never set attachments.
    function acceptsAttachment(value, mode) {
        return ValueRules.acceptsAttachment(value, mode, view.initializing, function (name) {
            return view.attachmentsFolder.fileExists(name);
        });
    }

    // Whether applying a value needs the question's control: always when the
    // control is made; for one not made yet, only when the record does not
    // hold the value already (a loaded record and a shown repeat row do, and
    // the control shows the record's answer when it is made).
    function needsControl(field, value) {
        var controlNode = view.controlNodes ? view.controlNodes[field.nodeset] : undefined;
        if (!controlNode || controlNode.made) {
            return true;
        }
        if (formData.loadingRow) {
            return false;
        }
        var current = formData.valueByField(field);
        return value !== current && !(XFormJS.isEmpty(value) && XFormJS.isEmpty(current));
    }

    function resetValues(table) {
        if (!table) {
            table = view.schema.schema;
        }
        console.log("resetValues:", table.name);
        table.fields.forEach(function (field) {
            if (!needsControl(field, undefined)) {
                return;
            }
            var control = questionControl(field);
            if (control) {
                control.setValue(undefined);
            }
        });
    }

    // Stores the end timestamps and the values that controls keep outside
    // the record (signatures), in the table and, for end timestamps, in
    // every row of its repeats; a control's value is stored for the row it
    // shows. A control not made yet has never been shown: it keeps nothing.
    function finalize(table) {
        var isRoot = !table;
        if (isRoot) {
            table = view.schema.schema;
            console.log("Finalizing values");
        }
        var now = Date.now();
        table.fields.forEach(function (field) {
            var value = ValueRules.isEndTimestamp(field) ? now : undefined;
            var controlNode = view.controlNodes ? view.controlNodes[field.nodeset] : undefined;
            if (controlNode && controlNode.made && controlNode.control
                    && typeof controlNode.control.storeValue === "function") {
                value = controlNode.control.storeValue();
            }
            if (value) {
                formData.setValue(field.binding, value);
            }
        });
        table.relatedTables.forEach(function (related) {
            finalizeRows(related, now);
        });
    }

    // End timestamps of every row of a repeat (and of its repeats); the
    // signature of the row on screen.
    function finalizeRows(table, now) {
        var parentRow = formData.getTableRow(table.parentNames[table.parentNames.length - 1], undefined, true);
        var currentIndex = formData.tableRowIndex(table.name);
        formData.visitRows(table, parentRow, function (row, rowIndex) {
            table.fields.forEach(function (field) {
                var value = ValueRules.isEndTimestamp(field) ? now : undefined;
                var controlNode = view.controlNodes ? view.controlNodes[field.nodeset] : undefined;
                if (rowIndex === currentIndex && controlNode && controlNode.made && controlNode.control
                        && typeof controlNode.control.storeValue === "function") {
                    value = controlNode.control.storeValue();
                }
                if (value) {
                    formData.setValue(field.binding, value, rowIndex);
                }
            });
            table.relatedTables.forEach(function (related) {
                finalizeRows(related, now);
            });
            return false;
        });
    }
}
