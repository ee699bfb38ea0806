import QtQuick 2.9
import QtTest 1.2

import "../../../../../app/qml/Portal/PortalUrl.js" as PortalUrl
import "../../../../../app/qml/Portal/UserAgent.js" as UserAgent
import ".."

// The address helpers and the user-agent rules, on plain data.
TestCase {
    name: "PortalUrl"

    function test_segment_data() {
        return [
            { tag: "plain", name: "surveyor", expected: "surveyor" },
            { tag: "space and at", name: "a b@c", expected: "a%20b%40c" },
            { tag: "question and hash", name: "a?b#c", expected: "a%3Fb%23c" },
            { tag: "percent", name: "50%", expected: "50%25" },
            { tag: "slash", name: "a/b", expected: null },
            { tag: "backslash", name: "a\\b", expected: null },
            { tag: "dot", name: ".", expected: null },
            { tag: "dot dot", name: "..", expected: null },
            { tag: "three dots", name: "...", expected: "..." },
            { tag: "empty", name: "", expected: null },
            { tag: "undefined", name: undefined, expected: null }
        ];
    }

    function test_segment(data) {
        compare(PortalUrl.segment(data.name), data.expected);
    }

    function test_resourcePath_data() {
        return [
            { tag: "file", path: "thumb.png", expected: "thumb.png" },
            { tag: "folder", path: "thumbnail/a b.png", expected: "thumbnail/a%20b.png" },
            { tag: "parent", path: "../secret.png", expected: null },
            { tag: "inner parent", path: "thumbnail/../../x", expected: null },
            { tag: "query", path: "a.png?token=x", expected: null },
            { tag: "fragment", path: "a.png#x", expected: null },
            { tag: "backslash", path: "a\\..\\b", expected: null },
            { tag: "empty segment", path: "a//b", expected: null },
            { tag: "empty", path: "", expected: null }
        ];
    }

    function test_resourcePath(data) {
        compare(PortalUrl.resourcePath(data.path), data.expected);
    }

    function test_sameOrigin_data() {
        return [
            { tag: "same", a: "http://h:8080/a", b: "http://h:8080/b", expected: true },
            { tag: "scheme switched", a: "http://h:8080/a", b: "https://h:8080/", expected: false },
            { tag: "default port", a: "https://h/a", b: "https://h:443/b", expected: true },
            { tag: "host case", a: "https://Portal.Example/x", b: "https://portal.example", expected: true },
            { tag: "other port", a: "http://h:8080/a", b: "http://h:8081/a", expected: false },
            { tag: "port and none", a: "http://h/a", b: "http://h:8080/a", expected: false },
            { tag: "http and https default", a: "http://h/a", b: "https://h/a", expected: false },
            { tag: "other host", a: "https://evil.example/h", b: "https://h/", expected: false },
            { tag: "host as user", a: "https://h@evil.example/", b: "https://h/", expected: false },
            { tag: "host prefix", a: "https://h.evil.example/", b: "https://h/", expected: false },
            { tag: "relative", a: "/sharing/rest", b: "https://h/", expected: false },
            { tag: "empty", a: "", b: "", expected: false }
        ];
    }

    function test_sameOrigin(data) {
        compare(PortalUrl.sameOrigin(data.a, data.b), data.expected);
    }

    // Who may be sent the token: the portal's or its owner's origin, and
    // plain http only beside a plain http portal on this machine.
    function test_carriesToken_data() {
        var owner = "https://owner.example";
        return [
            { tag: "portal", a: "https://p.example/sharing/rest/x", portal: "https://p.example/portal", expected: true },
            { tag: "portal with its port", a: "https://p.example:443/x", portal: "https://p.example", expected: true },
            { tag: "owner", a: "https://owner.example/x", portal: "https://p.example", expected: true },
            { tag: "http beside https portal", a: "http://p.example/x", portal: "https://p.example/portal", expected: false },
            { tag: "http owner", a: "http://owner.example/x", portal: "https://p.example", owner: "http://owner.example",
              expected: false },
            { tag: "http remote portal", a: "http://p.example/x", portal: "http://p.example", expected: false },
            { tag: "http loopback portal", a: "http://127.0.0.1:4000/x", portal: "http://127.0.0.1:4000", expected: true },
            { tag: "https form of the portal", a: "https://127.0.0.1:4000/x", portal: "http://127.0.0.1:4000",
              expected: true },
            { tag: "https form of a remote portal", a: "https://p.example/x", portal: "http://p.example", expected: true },
            { tag: "https on the http port", a: "https://p.example:80/x", portal: "http://p.example", expected: false },
            { tag: "other port", a: "https://p.example:8443/x", portal: "https://p.example", expected: false },
            { tag: "other host", a: "https://evil.example/x", portal: "https://p.example", expected: false },
            { tag: "percent host", a: "https://p.example%2Fevil/x", portal: "https://p.example", expected: false },
            { tag: "relative", a: "/x", portal: "https://p.example", expected: false }
        ].map(function (row) {
            row.owner = row.owner || owner;
            return row;
        });
    }

    function test_carriesToken(data) {
        compare(PortalUrl.carriesToken(data.a, data.portal, data.owner), data.expected);
    }

    function test_acceptsPassword_data() {
        return [
            { tag: "same origin", a: "https://p.example/sharing/rest/generateToken", expected: true },
            { tag: "https other port", a: "https://p.example:7443/sharing/generateToken", expected: true },
            { tag: "http same host", a: "http://p.example/sharing/rest/generateToken", expected: false },
            { tag: "other host", a: "https://evil.example/generateToken", expected: false },
            { tag: "user part", a: "https://p.example@evil.example/generateToken", expected: false },
            { tag: "not an address", a: "generateToken", expected: false }
        ];
    }

    function test_acceptsPassword(data) {
        compare(PortalUrl.acceptsPassword(data.a, "https://p.example/portal"), data.expected);
    }

    function test_https() {
        compare(PortalUrl.https("http://127.0.0.1:4000/terrix"), "https://127.0.0.1:4000/terrix");
        compare(PortalUrl.https("HTTP://h/x"), "https://h/x");
        compare(PortalUrl.https("https://h/http:"), "https://h/http:");
    }

    function test_loggable() {
        var text = PortalUrl.loggable({ token: "t0k", expires: 5, ssl: false }, ["token"]);
        verify(text.indexOf("t0k") < 0);
        compare(JSON.parse(text), { expires: 5, ssl: false });
        verify(text.indexOf("\n  \"expires\"") >= 0);
    }

    function test_product_data() {
        return [
            { tag: "full", product: ["My App", "1. 2", ["en_US", "x86_64", "id 1"]],
              expected: "MyApp/1.2 (en_US; x86_64; id 1)" },
            { tag: "no version", product: ["App", "", ["c"]], expected: "App (c)" },
            { tag: "first comment empty", product: ["App", "1", ["", "b"]], expected: "App/1" },
            { tag: "middle comment empty", product: ["App", "1", ["a", "", "c"]], expected: "App/1 (a; c)" },
            { tag: "no comments", product: ["linux", "6.1", []], expected: "linux/6.1" },
            { tag: "comment spaces kept", product: ["Velkit", "1.0", ["Qt 5.15.8", "x86_64-little_endian-lp64"]],
              expected: "Velkit/1.0 (Qt 5.15.8; x86_64-little_endian-lp64)" },
            { tag: "no name", product: ["", "1", ["a"]], expected: "" }
        ];
    }

    function test_product(data) {
        compare(UserAgent.product(data.product[0], data.product[1], data.product[2]), data.expected);
    }

    function test_build_skips_nameless() {
        compare(UserAgent.build([["A", "1", []], ["", "2", ["x"]], ["B", "", []]]), "A/1 B");
    }
}
