import QtQuick 2.9
import QtTest 1.2

import "../../../../../app/qml/Portal/FailureText.js" as FailureText

// A failed request said for people, on plain data.
TestCase {
    name: "FailureText"

    function test_reason_data() {
        return [
            { tag: "refused", error: { code: 0, message: "Connection refused", networkError: 1 },
              expected: "Connection refused: the portal at https://127.0.0.1:8443 did not answer." },
            { tag: "host not found", error: { code: 0, message: "Host portal.invalid not found", networkError: 3 },
              expected: "Host portal.invalid not found: the portal at https://127.0.0.1:8443 did not answer." },
            { tag: "an answer", error: { code: 403, message: "You do not have permissions", details: [] },
              expected: "You do not have permissions" },
            { tag: "details once", error: { code: 400, message: "Item does not exist",
                                            details: ["Item does not exist", "Ask its owner."] },
              expected: "Item does not exist\nAsk its owner." },
            { tag: "one detail", error: { message: "Failed", details: "Disk full" }, expected: "Failed\nDisk full" },
            { tag: "nothing", error: {}, expected: "No reason was given." },
            { tag: "no error", error: undefined, expected: "No reason was given." }
        ];
    }

    function test_reason(data) {
        compare(FailureText.reason(data.error, "https://127.0.0.1:8443"), data.expected);
    }
}
