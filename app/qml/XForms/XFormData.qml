import QtQuick 2.15

import Terrix.Velkit 1.0

import "XForm.js" as XFormJS

// The record being edited in one open form: its values as Instance data (one
// row object for the form's table holding, under each repeat's name, the list
// of that repeat's rows), the current row of every repeat, and the live
// expressions of the form. Controls write values only through setValue, which
// tells every expression that reads the value before it returns.
//
// Declared inside the form view, it uses the view's isNumber and, as xform,
// the view itself.
Item {
    id: formData

    property var instance: ({})
    // Current row number of each repeat table, by table name.
    property var tableRowIndicies
    // The Binding of the latest setValue: a control compares it with its own
    // to tell its own edits from calculated changes.
    property var changeBinding
    property bool debug: false
    property XFormSchema schema
    property string snippetExpression: ""
    property var instanceNameBinding
    property int defaultWkid: 4326
    property alias expressionsList: expressionsList
    // True while a repeat loads one of its rows into its controls: what the
    // controls store meanwhile is not written to the record.
    property bool loadingRow: false
    // The point used where a geometry value is missing.
    property var nullGeometry: ({
        "spatialReference": { "wkid": 4326 },
        "x": 0,
        "y": 0,
        "z": NaN
    })

    // A repeat (name; every repeat when empty) is to show row rowIndex, or,
    // with a negative rowIndex, to read its rows again and show the first.
    signal tableRowIndexChanged(string name, int rowIndex)

    Component {
        id: constraintComponent

        XFormConstraint {}
    }

    XFormExpressionList {
        id: expressionsList

        getValue: formData.typedValue
        debug: formData.debug
    }

    // --- Tables and rows -----------------------------------------------------

    function tableNode(name) {
        var table = schema && schema.tableNodes ? schema.tableNodes[name] : undefined;
        if (!table) {
            console.error("No table named", name);
        }
        return table;
    }

    // A row number that can address a list element, or undefined.
    function rowNumber(value) {
        var number = Number(value);
        return number >= 0 && Math.floor(number) === number ? number : undefined;
    }

    // The element at index of a list of rows, made (with empty rows before it,
    // so that the list has no holes) unless noCreate is set.
    function listRow(rows, index, noCreate) {
        var row = rows[index];
        if (row !== null && typeof row === "object") {
            return row;
        }
        if (noCreate) {
            return undefined;
        }
        while (rows.length < index) {
            rows.push({});
        }
        rows[index] = {};
        return rows[index];
    }

    function memberRows(row, name, noCreate) {
        if (!Array.isArray(row[name])) {
            if (noCreate) {
                return undefined;
            }
            row[name] = [];
        }
        return row[name];
    }

    function rootRow(name, noCreate) {
        var row = instance[name];
        if (row === null || typeof row !== "object") {
            if (noCreate) {
                return undefined;
            }
            row = {};
            instance[name] = row;
        }
        return row;
    }

    // The row of an enclosing table that holds the rows of the table at
    // depth in path: the root row, then the current row of each enclosing
    // repeat.
    function enclosingRow(path, depth, noCreate) {
        var row = rootRow(path[0], noCreate);
        for (var i = 1; row && i < depth; i++) {
            var rows = memberRows(row, path[i], noCreate);
            var index = rowNumber(tableRowIndex(path[i]));
            row = rows && index !== undefined ? listRow(rows, index, noCreate) : undefined;
        }
        return row;
    }

    // The row of a table: the root table's only row, or row rowIndex (when
    // a number; else the current row) of a repeat, found inside the current
    // rows of the repeats that enclose it. Made as needed unless noCreate is
    // set.
    function getTableRow(name, rowIndex, noCreate) {
        var table = tableNode(name);
        if (!table) {
            return undefined;
        }
        var path = table.parentNames.concat([table.name]);
        var parentRow = enclosingRow(path, path.length - 1, noCreate);
        if (path.length === 1 || !parentRow) {
            return parentRow;
        }
        var rows = memberRows(parentRow, table.name, noCreate);
        if (!rows) {
            return undefined;
        }
        var index = rowNumber(isNumber(rowIndex) ? rowIndex : tableRowIndex(table.name));
        if (index === undefined) {
            console.error("getTableRow:", name, "no row", rowIndex);
            return undefined;
        }
        return listRow(rows, index, noCreate);
    }

    // The list of a repeat's rows, inside the current row of the table that
    // encloses it; made when missing.
    function getTableRows(name) {
        var table = tableNode(name);
        if (!table || table.parentNames.length === 0) {
            console.error("getTableRows: not a repeat table:", name);
            return [];
        }
        var path = table.parentNames.concat([table.name]);
        return memberRows(enclosingRow(path, path.length - 1, false), table.name, false);
    }

    function tableRowIndex(name) {
        if (!tableRowIndicies) {
            return 0;
        }
        var index = tableRowIndicies[name];
        return isNumber(index) ? Number(index) : 0;
    }

    function setTableRowIndex(name, rowIndex) {
        if (!tableRowIndicies) {
            tableRowIndicies = {};
        }
        var previous = tableRowIndicies[name];
        if (previous === rowIndex) {
            return;
        }
        console.log("setTableRowIndex:", name, rowIndex, "was:", previous);
        tableRowIndicies[name] = rowIndex;
        tableRowIndexChanged(name, rowIndex);
    }

    function deleteTableRow(name, rowIndex) {
        var rows = getTableRows(name);
        if (!(rowIndex >= 0 && rowIndex < rows.length)) {
            console.log("deleteTableRow:", name, rowIndex, "out of range", rows.length);
            return false;
        }
        rows.splice(rowIndex, 1);
        if (rowIndex > 0 && rowIndex >= rows.length) {
            rowIndex = rows.length - 1;
        }
        tableRowIndexChanged(name, rowIndex);
        return true;
    }

    function setTableRows(name, rowCount) {
        var rows = getTableRows(name);
        console.log("setTableRows", name, rowCount);
        while (rows.length > rowCount) {
            rows.pop();
        }
        while (rows.length < rowCount) {
            rows.push({});
        }
    }

    // --- Values --------------------------------------------------------------

    function schemaBuilt() {
        return !!schema && !!schema.schema;
    }

    function fieldNode(nodeset) {
        return schema && schema.fieldNodes ? schema.fieldNodes[nodeset] : undefined;
    }

    function value(binding) {
        return valueById(binding ? binding["@nodeset"] : undefined);
    }

    // The current row's value of a field in its binding's type; the value
    // getter of every expression.
    function typedValue(nodeset) {
        var field = fieldNode(nodeset);
        if (!field && !schemaBuilt()) {
            // Expressions made while the view builds its controls are
            // evaluated again once the schema exists.
            return undefined;
        }
        if (!field) {
            console.error("typedValue: No matching field for:", nodeset);
            return undefined;
        }
        var row = getTableRow(field.tableName, undefined, true);
        if (!row) {
            if (debug) {
                console.log("typedValued empty data:", field.tableName);
            }
            return XFormJS.toBindingType(undefined, field.binding);
        }
        var result = XFormJS.toBindingType(row[field.name], field.binding);
        if (debug) {
            console.log("typedValue:", typeof result, nodeset, "=", result);
        }
        return result;
    }

    // The current row's raw value of a field: "" when the row has none,
    // undefined when there is no such field or row.
    function valueById(id) {
        var field = fieldNode(id);
        if (!field) {
            console.error("valueById: No matching field for", id);
            return undefined;
        }
        var row = getTableRow(field.tableName, undefined, true);
        if (!row) {
            return undefined;
        }
        var member = row[field.name];
        if (debug) {
            console.log("valueById:", typeof member, id, "=", member);
        }
        return member === undefined ? "" : member;
    }

    // The raw value of a field in values, or in the field's current row.
    function valueByField(field, values) {
        var row = values ? values : getTableRow(field.tableName, undefined, true);
        if (!row) {
            return undefined;
        }
        var member = row[field.name];
        if (debug) {
            console.log("valueByField", field.name, "=", member);
        }
        return member;
    }

    // Stores a value unchanged in the row (the current row unless rowIndex is
    // a number) and re-evaluates, before returning, every expression that
    // reads it.
    function setValue(binding, value, rowIndex) {
        if (debug) {
            console.log("setValue", value, "binding", JSON.stringify(binding, undefined, 2));
        }
        if (loadingRow) {
            return;
        }
        var nodeset = binding ? binding["@nodeset"] : undefined;
        var field = fieldNode(nodeset);
        if (!field) {
            console.error("setValue: No matching field for", nodeset);
            return;
        }
        setFieldValue(field, value, rowIndex);
        if (debug) {
            console.log("setValue: instance", JSON.stringify(instance, undefined, 2));
        }
        changeBinding = binding;
        expressionsList.valueChanged(nodeset, value);
    }

    // Stores a value without telling the expressions.
    function setFieldValue(field, value, rowIndex) {
        if (debug) {
            console.log("table", field.tableName, "rowIndex", rowIndex, "field", field.name, "value", value);
        }
        if (loadingRow) {
            return;
        }
        var row = getTableRow(field.tableName, rowIndex, false);
        if (row) {
            row[field.name] = value;
        }
    }

    // --- Live bindings -------------------------------------------------------

    // True while the Binding's relevance expression holds, and when it fails.
    function relevantBinding(binding) {
        return expressionsList.addExpression(binding["@relevant"], binding["@nodeset"], "relevant").boolBinding(true);
    }

    function calculateBinding(binding) {
        if (!binding || !binding["@calculate"]) {
            return "";
        }
        return expressionsList.addExpression(binding["@calculate"], binding["@nodeset"], "calculate").binding();
    }

    // The constraint object of a question, owned by its control.
    function createConstraint(control, binding) {
        var expression = binding["@constraint"];
        var message = binding["@jr:constraintMsg"];
        message = message === undefined || message === null ? "" : message;
        console.log("createConstraint", expression, "message:", message);
        return constraintComponent.createObject(control, {
            "binding": binding,
            "expression": expression,
            "message": message
        });
    }

    function numberBinding(expression, purpose) {
        return expressionsList.addExpression(expression, undefined, purpose).numberBinding();
    }

    // --- Walking every row -------------------------------------------------

    // Calls visit(row, rowIndex) for every row of a repeat table held by the
    // parent row, with that row made current for the expressions (silently:
    // the repeats are not told). Stops at the first visit that returns a true
    // value, leaving its row current, and returns that value; otherwise the
    // current row number is restored.
    function visitRows(table, parentRow, visit) {
        var rows = parentRow && Array.isArray(parentRow[table.name]) ? parentRow[table.name] : [];
        if (!tableRowIndicies) {
            tableRowIndicies = {};
        }
        var saved = tableRowIndicies[table.name];
        for (var i = 0; i < rows.length; i++) {
            tableRowIndicies[table.name] = i;
            var result = visit(rows[i], i);
            if (result) {
                return result;
            }
        }
        tableRowIndicies[table.name] = saved;
        return undefined;
    }

    // --- Record validation -------------------------------------------------

    // The first problem of the record, or nothing: required values and
    // constraints of the form's row and of every row of every repeat (depth
    // first), then hidden calculations, then the controls' own input.
    function validate() {
        var table = schema ? schema.schema : undefined;
        if (!table) {
            return { "message": "Null table" };
        }
        return validateRows(table, instance[table.name])
                || checkCalculateConstraints()
                || checkControlConstraints();
    }

    // Validates a row and every row of its repeats. A failing repeat row is
    // made current and shown, so that its question can take the focus.
    function validateRows(table, data) {
        var error = checkRequired(table, data) || checkConstraints(table, data);
        if (error) {
            return error;
        }
        for (var i = 0; i < table.relatedTables.length; i++) {
            var related = table.relatedTables[i];
            error = visitRows(related, data, function (row) {
                return validateRows(related, row);
            });
            if (error) {
                var rowIndex = tableRowIndicies[related.name];
                tableRowIndexChanged(related.name, rowIndex);
                if (error.tableName === undefined) {
                    error.tableName = related.name;
                    error.rowIndex = rowIndex;
                }
                return error;
            }
        }
        return undefined;
    }

    // The first problem of one row and of the current rows of its repeats
    // (the repeat control checks its row with it before leaving it).
    function validateData(table, data) {
        var error = checkRequired(table, data) || checkConstraints(table, data);
        if (error) {
            return error;
        }
        for (var i = 0; i < table.relatedTables.length; i++) {
            var related = table.relatedTables[i];
            if (getTableRows(related.name).length === 0) {
                continue;
            }
            error = validateData(related, getTableRow(related.name));
            if (error) {
                return error;
            }
        }
        return undefined;
    }

    function viewControlNode(nodeset) {
        var nodes = xform && xform.controlNodes ? xform.controlNodes : undefined;
        return nodes ? nodes[nodeset] : undefined;
    }

    function isHidden(controlNode) {
        return !!controlNode && !!controlNode.group && !controlNode.group.relevant;
    }

    function checkRequired(table, data) {
        for (var i = 0; i < table.fields.length; i++) {
            var field = table.fields[i];
            if (!field.required) {
                continue;
            }
            var controlNode = viewControlNode(field.nodeset);
            if (isHidden(controlNode)) {
                continue;
            }
            if (data && !XFormJS.isEmpty(data[field.name])) {
                continue;
            }
            var label = controlNode && controlNode.group && controlNode.group.labelControl
                    ? controlNode.group.labelControl.value : field.label;
            var message = !XFormJS.isEmpty(field.requiredMsg) && xform && xform.textLookup
                    ? xform.textLookup(field.requiredMsg)
                    : qsTr("<b>%1</b> is required.").arg(label);
            return {
                "field": field,
                "message": message,
                "nodeset": field.nodeset,
                "type": "required"
            };
        }
        return undefined;
    }

    function checkConstraints(table, data) {
        for (var i = 0; i < table.fields.length; i++) {
            var field = table.fields[i];
            var controlNode = viewControlNode(field.nodeset);
            if (!controlNode || isHidden(controlNode) || !controlNode.control || !controlNode.control.constraint) {
                continue;
            }
            var value = data ? data[field.name] : undefined;
            if (XFormJS.isEmpty(value)) {
                continue;
            }
            console.log("Checking constraint for:", table.name, "field:", field.name,
                        "value:", value, "constraint:", controlNode.control.constraint);
            var error = controlNode.control.constraint.validateError();
            if (error) {
                return error;
            }
        }
        return undefined;
    }

    function checkCalculateConstraints() {
        console.log("** checkCalculateContraints **");
        var calculations = xform ? xform.calculateNodes : undefined;
        for (var i = 0; calculations && i < calculations.count; i++) {
            var constraint = calculations.get(i).constraint;
            var error = constraint ? constraint.validateError() : undefined;
            if (error) {
                return error;
            }
        }
        return undefined;
    }

    function checkControlConstraints() {
        console.log("checkControlConstraints");
        var nodes = xform && xform.controlNodes ? xform.controlNodes : {};
        var nodesets = Object.keys(nodes);
        for (var i = 0; i < nodesets.length; i++) {
            var controlNode = nodes[nodesets[i]];
            var control = controlNode ? controlNode.control : undefined;
            if (!control || isHidden(controlNode)) {
                continue;
            }
            var error;
            if (typeof control.validateInput === "function") {
                error = control.validateInput();
            }
            if (!error && control.constraint && control.relevant && !fieldNode(nodesets[i])) {
                error = control.constraint.validateError(control.value);
            }
            if (error) {
                error.controlNode = controlNode;
                return error;
            }
        }
        return undefined;
    }

    // Whether a row is null or has no member holding anything but undefined.
    function isEmpty(o) {
        if (o === null || o === undefined) {
            return true;
        }
        for (var key in o) {
            if (o[key] !== undefined) {
                return false;
            }
        }
        return true;
    }

    // --- Feature conversion --------------------------------------------------

    readonly property var numericFieldTypes: [
        "vexaFieldTypeInteger", "vexaFieldTypeSmallInteger", "vexaFieldTypeSingle", "vexaFieldTypeDouble"
    ]

    // One row as a feature: lower-cased typed attributes, the attachment
    // references and the point geometry (null when the row has no usable
    // point: a feature service takes a feature without geometry, while a
    // made-up point would put the record at 0°, 0°).
    function toFeature(table, data) {
        if (!table) {
            table = schema.schema;
        }
        if (!data) {
            data = getTableRow(table.name, undefined, true);
        }
        var attributes = JSON.parse(JSON.stringify(data || {})) || {};

        function isOrdinate(value) {
            return typeof value === "number" && isFinite(value);
        }

        var point;
        if (table.geometryFieldName) {
            var geometry = attributes[table.geometryFieldName];
            if (geometry !== null && typeof geometry === "object" && isOrdinate(geometry.x) && isOrdinate(geometry.y)) {
                point = {
                    "spatialReference": geometry.spatialReference,
                    "x": geometry.x,
                    "y": geometry.y,
                    "z": geometry.z
                };
            }
            delete attributes[table.geometryFieldName];
        }

        Object.keys(attributes).forEach(function (name) {
            var field = table.fieldsRef[name];
            var value = attributes[name];
            if (!field) {
                delete attributes[name];
            } else if (Array.isArray(value)) {
                attributes[name] = value.join(",");
            } else {
                attributes[name] = featureValue(value, field);
            }
        });

        var feature = { "attributes": attributes };

        if (table.hasAttachments) {
            var attachments = [];
            table.fields.forEach(function (field) {
                if (!field.attachment) {
                    return;
                }
                var fileName = attributes[field.name];
                if (fileName > "") {
                    attachments.push({ "fieldName": field.name, "fileName": fileName });
                }
                delete attributes[field.name];
            });
            feature.attachments = attachments;
        }

        if (table.geometryFieldName > "") {
            if (point) {
                if (!point.spatialReference) {
                    point.spatialReference = { "wkid": defaultWkid };
                }
                feature.geometry = point;
            } else {
                feature.geometry = null;
            }
        }

        Object.keys(attributes).forEach(function (name) {
            var lowerName = name.toLowerCase();
            if (lowerName !== name) {
                attributes[lowerName] = attributes[name];
                delete attributes[name];
            }
        });

        return feature;
    }

    // A value converted for its field. A blank or null answer of a numeric
    // field is left out (never 0); a null date stays null.
    function featureValue(value, field) {
        if (numericFieldTypes.indexOf(field.vexaFieldType) >= 0
                && (value === null || (typeof value === "string" && value.trim().length === 0))) {
            return undefined;
        }
        switch (field.type) {
        case "string":
            return featureValueString(value, field);
        case "date":
            return value === null ? null : featureValueDate(value, field);
        case "dateTime":
            return value === null ? null : featureValueDateTime(value, field);
        case "time":
            return value === null ? null : featureValueTime(value, field);
        default:
            return value;
        }
    }

    function featureValueString(value, field) {
        switch (field.vexaFieldType) {
        case "vexaFieldTypeGUID":
            return value > "" ? "{" + value + "}" : value;
        case "vexaFieldTypeInteger":
        case "vexaFieldTypeSmallInteger":
        case "vexaFieldTypeSingle":
        case "vexaFieldTypeDouble":
            return XFormJS.toNumber(value);
        default:
            return value;
        }
    }

    function featureValueDate(value, field) {
        var date = new Date(value);
        switch (field.vexaFieldType) {
        case "vexaFieldTypeString":
            switch (field.appearance) {
            case "week-number":
                return String(XFormJS.weekNumber(date));
            case "month-year":
                return Qt.formatDate(date, "yyyy-MM");
            case "year":
                return Qt.formatDate(date, "yyyy");
            default:
                return Qt.formatDate(date, Qt.ISODate);
            }
        case "vexaFieldTypeInteger":
        case "vexaFieldTypeSmallInteger":
        case "vexaFieldTypeDouble":
            switch (field.appearance) {
            case "week-number":
                return XFormJS.weekNumber(date);
            case "year":
                return date.getFullYear();
            default:
                return value;
            }
        case "vexaFieldTypeDate":
            return date.valueOf();
        default:
            return value;
        }
    }

    function featureValueDateTime(value, field) {
        var date = new Date(value);
        switch (field.vexaFieldType) {
        case "vexaFieldTypeString":
            return Qt.formatDateTime(date, Qt.ISODate);
        case "vexaFieldTypeDate":
            return date.valueOf();
        default:
            return value;
        }
    }

    function featureValueTime(value, field) {
        return Qt.formatTime(new Date(value), "HH:mm");
    }

    // --- Feature edits -------------------------------------------------------

    // The record as per-table feature edits: the form's table first, then
    // each repeat as its first row is added; every parent feature gets a new
    // braced key that its child features carry.
    function toFeatureData() {
        var table = schema.schema;
        var row = instance[table.name];
        var addFeatures = {};
        var feature = toFeature(table, row);
        addFeatures[table.tableId] = { "features": [feature], "attachments": [feature.attachments] };
        delete feature.attachments;
        addChildFeatures(addFeatures, table, feature, row || getTableRow(table.name, undefined, true));

        var edits = Object.keys(addFeatures).map(function (id) {
            return {
                "adds": addFeatures[id].features,
                "attachments": addFeatures[id].attachments,
                "id": id
            };
        });
        console.log("edits:", JSON.stringify(edits, undefined, 2));
        return edits;
    }

    // Adds the features of the rows that the parent row holds for each of
    // the table's repeats, tied to the parent feature, and recurses into
    // their own repeats with each row as parent: a nested repeat's rows
    // belong to the one row that holds them.
    function addChildFeatures(addFeatures, table, parentFeature, parentRow) {
        var key = Velkit.createUuidString(0);
        var childKeyName = "<" + table.tableName;
        table.relatedTables.forEach(function (related) {
            var parentKeyName = ">" + related.tableName;
            parentFeature.attributes[parentKeyName] = key;
            var rows = parentRow && Array.isArray(parentRow[related.name]) ? parentRow[related.name] : [];
            rows.forEach(function (row) {
                if (isEmpty(row)) {
                    console.log("Skipping empty child row");
                    return;
                }
                var feature = toFeature(related, row);
                feature.attributes[childKeyName] = parentFeature.attributes[parentKeyName];
                if (!addFeatures[related.tableId]) {
                    addFeatures[related.tableId] = { "attachments": [], "features": [] };
                }
                addFeatures[related.tableId].features.push(feature);
                addFeatures[related.tableId].attachments.push(feature.attachments);
                delete feature.attachments;
                addChildFeatures(addFeatures, related, feature, row);
            });
        });
    }

    // --- Snippet and automatic geometry ------------------------------------

    // The record's one-line summary: the instance-name calculation, else the
    // snippet expression, else the first five plain values.
    function snippet() {
        var table = schema.schema;
        var row = instance[table.name] || {};

        if (instanceNameBinding !== null && typeof instanceNameBinding === "object") {
            var calculate = instanceNameBinding["@calculate"];
            if (calculate > "") {
                var result = expressionsList.addExpression(calculate, instanceNameBinding["@nodeset"], "calculate").evaluate();
                // A calculation that gives nothing falls through to the
                // other sources instead of failing the save.
                if (!XFormJS.isNullOrUndefined(result) && String(result).length > 0) {
                    return result.toString();
                }
            }
        }

        var copy = JSON.parse(JSON.stringify(row)) || {};
        table.fields.forEach(function (field) {
            var value = copy[field.name];
            if (!value) {
                return;
            }
            switch (field.type) {
            case "date":
                copy[field.name] = new Date(value).toLocaleDateString(xform ? xform.locale : Qt.locale(), Locale.ShortFormat);
                break;
            case "dateTime":
                copy[field.name] = Qt.formatDateTime(new Date(value));
                break;
            case "time":
                copy[field.name] = Qt.formatTime(new Date(value));
                break;
            }
        });

        if (snippetExpression > "") {
            return XFormJS.replacePlaceholders(snippetExpression, copy);
        }

        var pairs = [];
        var names = Object.keys(copy);
        for (var i = 0; i < names.length && pairs.length < 5; i++) {
            var member = copy[names[i]];
            if (member !== null && member !== undefined && typeof member !== "object") {
                pairs.push(names[i] + ":" + member.toString());
            }
        }
        return pairs.length > 0 ? pairs.join(", ") : qsTr("<No data values>");
    }

    // Puts a position into the automatic location field(s) of the form's
    // table; true when a field was set.
    function updateAutoGeometry(position, wkid) {
        if (!wkid) {
            wkid = defaultWkid;
        }
        var point = {
            "spatialReference": { "wkid": wkid },
            "x": position.coordinate.longitude,
            "y": position.coordinate.latitude
        };
        if (position.altitudeValid === true) {
            point.z = position.coordinate.altitude;
        }
        var updated = false;
        schema.schema.fields.forEach(function (field) {
            if (field.autoField === true && field.vexaFieldType === "vexaFieldTypeGeometry"
                    && field.vexaGeometryType === "vexaGeometryPoint") {
                setFieldValue(field, point);
                updated = true;
            }
        });
        return updated;
    }

    // --- Print object ----------------------------------------------------------

    // The form's title and the printable fields of a row (the current row of
    // the table, by default of the main table) with their labels, print
    // styles and values formatted for printing.
    function toPrintObject(table, data) {
        if (!table) {
            table = schema.schema;
        }
        if (!data) {
            data = getTableRow(table.name) || {};
        }
        var printFields = [];
        table.fields.forEach(function (field) {
            if (!field.print) {
                return;
            }
            var style = parsePrintStyle(field.printStyle);
            var printValue = printFormatValue(data[field.name], field, style);
            if (style.skipBlank && printValue === "") {
                return;
            }
            printFields.push({
                "name": field.name,
                "printLabel": field.label,
                "printStyle": style,
                "printValue": printValue,
                "type": field.type,
                "value": data[field.name]
            });
        });
        return {
            "printFields": printFields,
            "title": typeof xform !== "undefined" && xform ? xform.title : ""
        };
    }

    // "name: value; name: value" read into an object of texts.
    function parsePrintStyle(styleText) {
        var style = {};
        if (!(styleText > "")) {
            return style;
        }
        String(styleText).split(";").forEach(function (parameter) {
            var parts = parameter.split(":");
            if (parts.length < 2) {
                return;
            }
            var name = parts[0].trim();
            var value = parts[1].trim();
            if (name && value) {
                style[name] = value;
            }
        });
        return style;
    }

    // Dates, date-times and times in the long format of the default locale;
    // other values unchanged.
    function printFormatValue(value, field, style) {
        if (value === undefined || value === null) {
            return "";
        }
        switch (field.type) {
        case "date":
            return Qt.formatDate(new Date(value), Qt.DefaultLocaleLongDate);
        case "dateTime":
            return Qt.formatDateTime(new Date(value), Qt.DefaultLocaleLongDate);
        case "time":
            return Qt.formatTime(new Date(value), Qt.DefaultLocaleLongDate);
        }
        return value;
    }

    // --- Literals ------------------------------------------------------------

    // A literal of the value for an expression's text, evaluating back to the
    // value. Texts (and objects, as their JSON text) become single-quoted
    // literals in which backslashes, quotes and every control or line
    // separator character are escaped, so no value can end the literal or
    // reach the expression's syntax.
    function valueToken(value) {
        switch (typeof value) {
        case "string":
            return quotedLiteral(value);
        case "number":
        case "boolean":
            return value.toString();
        case "undefined":
            return "''";
        }
        if (Array.isArray(value)) {
            // JSON escapes control characters but not the line separators.
            return JSON.stringify(value).replace(/[\u2028\u2029]/g, escapedCharacter);
        }
        var text = JSON.stringify(value);
        console.warn("valueToken", typeof value, "value", text);
        return quotedLiteral(text === undefined ? "" : text);
    }

    function quotedLiteral(text) {
        return "'" + text.replace(/[\\'\u0000-\u001f\u007f-\u009f\u2028\u2029]/g, escapedCharacter) + "'";
    }

    function escapedCharacter(c) {
        switch (c) {
        case "\\":
            return "\\\\";
        case "'":
            return "\\'";
        case "\n":
            return "\\n";
        case "\r":
            return "\\r";
        case "\t":
            return "\\t";
        }
        var hex = c.charCodeAt(0).toString(16);
        return "\\u" + "0000".substring(hex.length) + hex;
    }
}
