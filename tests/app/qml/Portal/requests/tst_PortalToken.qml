import QtQuick 2.9
import QtTest 1.2

import "../../../../../app/qml/Portal/PortalToken.js" as PortalToken
import "../../../../../app/qml/Portal/Privileges.js" as Privileges

// The token's and the privileges' rules on plain data: what the portal sent
// is taken for a token or refused, how long a token is taken to live, when
// the timer acts on it, and what each mode of the program needs of a user.
TestCase {
    name: "PortalToken"

    function test_refusal_data() {
        var longest = new Array(PortalToken.kMaximumLength + 1).join("t");
        return [
            { tag: "a token", value: "tok-1", refused: "" },
            { tag: "the longest", value: longest, refused: "" },
            { tag: "one too long", value: longest + "t", refused: "The portal sent a token that is too long." },
            { tag: "empty", value: "", refused: "The portal sent no token." },
            { tag: "a number", value: 12, refused: "The portal sent no token." },
            { tag: "an object", value: { token: "x" }, refused: "The portal sent no token." },
            { tag: "none", value: undefined, refused: "The portal sent no token." }
        ];
    }

    function test_refusal(data) {
        compare(PortalToken.refusal(data.value), data.refused);
    }

    function test_boundedExpiry_data() {
        return [
            { tag: "later than the minimum", time: 100000, expected: 100000 },
            { tag: "sooner than the minimum", time: 30000, expected: 60000 },
            { tag: "already past", time: -5, expected: 60000 },
            { tag: "not a time", time: NaN, expected: 60000 },
            { tag: "for ever", time: Infinity, expected: 60000 }
        ];
    }

    function test_boundedExpiry(data) {
        compare(PortalToken.boundedExpiry(data.time, 0, 60000), data.expected);
    }

    function test_renewalInterval_data() {
        return [
            { tag: "five seconds before", due: 65000, expected: 60000 },
            { tag: "within the five seconds: at once", due: 3000, expected: 1 },
            { tag: "past: at once", due: -10000, expected: 1 },
            { tag: "beyond a timer's reach", due: 1e13, expected: 2147483647 }
        ];
    }

    function test_renewalInterval(data) {
        compare(PortalToken.renewalInterval(data.due, 0), data.expected);
    }

    function test_noExpiryNoInterval() {
        verify(isNaN(PortalToken.renewalInterval(NaN, 0)));
    }

    function test_privileges_data() {
        var publishing = ["portal:user:createItem", "portal:publisher:publishFeatures", "portal:user:shareToGroup"];
        return [
            { tag: "client with edit", privileges: ["features:user:edit"], clientMode: true, granted: true },
            { tag: "client without edit", privileges: publishing, clientMode: true, granted: false },
            { tag: "client, no list", privileges: undefined, clientMode: true, granted: false },
            { tag: "client, a text for a list", privileges: "features:user:edit", clientMode: true, granted: false },
            { tag: "publisher with all three", privileges: publishing, clientMode: false, granted: true },
            { tag: "publisher lacking one", privileges: publishing.slice(1), clientMode: false, granted: false },
            { tag: "publisher with edit only", privileges: ["features:user:edit"], clientMode: false, granted: false }
        ];
    }

    function test_privileges(data) {
        var checked = Privileges.check(data.privileges, data.clientMode);
        compare(checked.granted, data.granted);
        compare(checked.canPublish, data.clientMode ? undefined : data.granted);
        compare(checked.details === "", data.granted, checked.details);
        if (!data.granted)
            verify(checked.details.indexOf(data.clientMode ? "Features Edit" : "Create content") >= 0, checked.details);
    }
}
