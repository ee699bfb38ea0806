import QtQuick 2.15
import QtTest 1.15

import "../../../../../app/qml/XForms/model/XFormValueRules.js" as ValueRules

// How the form view fills in values (XFormValueRules.js), on plain fields.
TestCase {
    name: "XFormValueRules"

    function property(name) {
        return name === "username" ? "ana" : undefined;
    }

    function newUid() {
        return "uid-1";
    }

    function test_preloadValue_data() {
        return [
            { tag: "today", preload: "date", params: "today", value: 1000 },
            { tag: "other date", preload: "date", params: "tomorrow", value: undefined },
            { tag: "start", preload: "timestamp", params: "start", value: 1000 },
            { tag: "end", preload: "timestamp", params: "end", value: 1000 },
            { tag: "other timestamp", preload: "timestamp", params: "middle", value: undefined },
            { tag: "property", preload: "property", params: "username", value: "ana" },
            { tag: "unknown property", preload: "property", params: "simserial", value: undefined },
            { tag: "uid", preload: "uid", params: undefined, value: "uid-1" },
            { tag: "none", preload: undefined, params: undefined, value: undefined }
        ];
    }

    function test_preloadValue(data) {
        compare(ValueRules.preloadValue({ preload: data.preload, preloadParams: data.params }, 1000, property, newUid),
                data.value);
    }

    function test_appliesValue_data() {
        return [
            { tag: "value", value: "a", mode: undefined, current: "b", applies: true },
            { tag: "empty value", value: "", mode: undefined, current: "b", applies: false },
            { tag: "fill empty field", value: "a", mode: 1, current: "", applies: true },
            { tag: "keep filled field", value: "a", mode: 1, current: "b", applies: false },
            { tag: "clear with mode 2", value: undefined, mode: 2, current: "b", applies: true },
            { tag: "0 is a value", value: 0, mode: 0, current: "b", applies: true }
        ];
    }

    function test_appliesValue(data) {
        compare(ValueRules.appliesValue(data.value, data.mode, function () { return data.current; }), data.applies);
    }

    function test_acceptsAttachment_data() {
        return [
            { tag: "from outside", value: "a.jpg", mode: 0, initializing: false, accepted: false },
            { tag: "loading a record", value: "a.jpg", mode: 0, initializing: true, accepted: true },
            { tag: "mode 2", value: "a.jpg", mode: 2, initializing: false, accepted: true },
            { tag: "missing file", value: "b.jpg", mode: 2, initializing: false, accepted: false },
            { tag: "path", value: "../a.jpg", mode: 2, initializing: false, accepted: false },
            { tag: "drive", value: "C:a.jpg", mode: 2, initializing: false, accepted: false },
            { tag: "no value", value: "", mode: 2, initializing: false, accepted: true },
            { tag: "no file name", value: 7, mode: 2, initializing: false, accepted: false }
        ];
    }

    function test_acceptsAttachment(data) {
        compare(ValueRules.acceptsAttachment(data.value, data.mode, data.initializing, function (name) {
            return name === "a.jpg" || name === "../a.jpg" || name === "C:a.jpg";
        }), data.accepted);
    }

    function test_isEndTimestamp() {
        verify(ValueRules.isEndTimestamp({ preload: "timestamp", preloadParams: "end" }));
        verify(!ValueRules.isEndTimestamp({ preload: "timestamp", preloadParams: "start" }));
        verify(!ValueRules.isEndTimestamp({ preload: "date", preloadParams: "end" }));
    }
}
