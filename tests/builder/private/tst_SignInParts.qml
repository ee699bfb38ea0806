import QtQuick 2.15
import QtTest 1.15

import "../../../builder/imports/Terrix/Loomcraft/Private/PortalSignIn.js" as SignIn
import "../../../builder/imports/Terrix/Loomcraft/Private/SignInTitle.js" as SignInTitle
import "../../../builder/imports/Terrix/Loomcraft/Private/SignInLook.js" as SignInLook

// The sign-in rules that need no view, with plain data: the result page's
// title and origin, the authorize address, the timer's intervals, the token
// replies taken and the button's colours.
TestCase {
    name: "SignInParts"

    function test_titles_data() {
        return [
            { tag: "code", title: "SUCCESS code=abc", result: "accepted", code: "abc" },
            { tag: "text before the marker", title: "x SUCCESS code=abc", result: "accepted", code: "x abc" },
            { tag: "marker twice", title: "SUCCESS code=SUCCESS code=z", result: "accepted", code: "SUCCESS code=z" },
            { tag: "empty code", title: "SUCCESS code=", result: "accepted", code: "" },
            { tag: "denied", title: "Denied error=access_denied", result: "rejected", code: "" },
            { tag: "denied with more", title: "Denied error=access_denied.", result: "", code: "" },
            { tag: "denied inside", title: "x Denied error=access_denied", result: "", code: "" },
            { tag: "sign-in page", title: "Sign In", result: "", code: "" },
            { tag: "no title", title: undefined, result: "", code: "" }
        ];
    }

    function test_titles(data) {
        var outcome = SignInTitle.outcome(data.title);
        compare(outcome.result, data.result);
        compare(outcome.code, data.code);
        compare(SignInTitle.loggable(data.title).indexOf("SUCCESS code="), -1);
    }

    function test_origins_data() {
        var portal = "https://127.0.0.1:4443/sharing/rest/oauth2/authorize/?client_id=x";
        return [
            { tag: "the portal's page", page: "https://127.0.0.1:4443/sharing/oauth2/approval?code=1", same: true },
            { tag: "host in capitals", page: "HTTPS://127.0.0.1:4443/x", same: true },
            { tag: "other scheme", page: "http://127.0.0.1:4443/x", same: false },
            { tag: "other port", page: "https://127.0.0.1:4444/x", same: false },
            { tag: "other host", page: "https://127.0.0.2:4443/x", same: false },
            { tag: "user info naming the portal", page: "https://127.0.0.1:4443@127.0.0.2:4443/x", same: false },
            { tag: "data page", page: "data:text/html,<title>SUCCESS code=1</title>", same: false },
            { tag: "nothing", page: "", same: false }
        ].map(function (row) { row.portal = portal; return row; });
    }

    function test_origins(data) {
        compare(SignInTitle.sameOrigin(data.page, data.portal), data.same);
    }

    function test_defaultPortsCount() {
        verify(SignInTitle.sameOrigin("https://portal.invalid/x", "https://portal.invalid:443/y"));
        verify(!SignInTitle.sameOrigin("https://portal.invalid/x", "https://portal.invalid:8443/y"));
    }

    function test_authorizationUrl() {
        compare(SignIn.authorizationUrl("https://p.invalid/sharing/rest/oauth2/authorize/", "a b&c",
                                        "urn:ietf:wg:oauth:2.0:oob", "pt-BR"),
            "https://p.invalid/sharing/rest/oauth2/authorize/?client_id=a%20b%26c&grant_type=code&response_type=code"
            + "&expiration=-1&redirect_uri=urn:ietf:wg:oauth:2.0:oob&locale=pt-BR");
        var url = SignIn.authorizationUrl("e", "x", "r", "a&b=c");
        compare(url.slice(url.indexOf("&locale=")), "&locale=a%26b%3Dc");
    }

    function test_intervals_data() {
        var now = 1000000;
        return [
            { tag: "two hours", interval: SignIn.renewalInterval(now + 7200000, now), expected: 7195000 },
            { tag: "already expired", interval: SignIn.renewalInterval(now - 5000, now), expected: 1000 },
            { tag: "beyond the timer", interval: SignIn.renewalInterval(now + 1e15, now), expected: 2147483647 },
            { tag: "no lifetime", interval: SignIn.renewalInterval(NaN, now), expected: NaN },
            { tag: "retry while valid", interval: SignIn.retryInterval(now + 600000, now), expected: 30000 },
            { tag: "retry at expiry", interval: SignIn.retryInterval(now + 4000, now), expected: 4000 },
            { tag: "no retry once expired", interval: SignIn.retryInterval(now + 500, now), expected: NaN }
        ];
    }

    function test_intervals(data) {
        if (isNaN(data.expected))
            verify(isNaN(data.interval), data.interval);
        else
            compare(data.interval, data.expected);
    }

    function test_expiryTimes_data() {
        return [
            { tag: "seconds", expiresIn: 7200, expected: 7200000 },
            { tag: "text number", expiresIn: "60", expected: 60000 },
            { tag: "zero", expiresIn: 0, expected: 0 },
            { tag: "text", expiresIn: "soon", expected: NaN },
            { tag: "missing", expiresIn: undefined, expected: NaN },
            { tag: "boolean", expiresIn: true, expected: NaN },
            { tag: "infinite", expiresIn: Infinity, expected: NaN }
        ];
    }

    function test_expiryTimes(data) {
        var time = SignIn.expiryTime(0, data.expiresIn);
        if (isNaN(data.expected))
            verify(isNaN(time), time);
        else
            compare(time, data.expected);
    }

    function test_tokenReplies_data() {
        return [
            { tag: "token", status: 200, reply: { "access_token": "t" }, taken: true },
            { tag: "with error", status: 200, reply: { "access_token": "t", "error": { "code": 1 } }, taken: false },
            { tag: "empty token", status: 200, reply: { "access_token": "" }, taken: false },
            { tag: "other status", status: 201, reply: { "access_token": "t" }, taken: false },
            { tag: "empty body", status: 0, reply: {}, taken: false },
            { tag: "no body", status: 200, reply: null, taken: false }
        ];
    }

    function test_tokenReplies(data) {
        compare(SignIn.isTokenReply(data.status, data.reply), data.taken);
    }

    function test_redactedReply() {
        var reply = { "access_token": "tok-1", "refresh_token": "rt-1", "username": "u", "expires_in": 7 };
        compare(SignIn.redacted(reply, SignIn.tokenSecrets),
            { "access_token": "(not shown)", "refresh_token": "(not shown)", "username": "u", "expires_in": 7 });
        compare(reply.access_token, "tok-1");
    }

    function test_buttonColours_data() {
        return [
            { tag: "signed out", signedIn: false, enabled: true, hot: false, focus: false,
              label: "white", background: "#e98d32", border: { "width": 1, "color": "transparent" } },
            { tag: "signed out, hovered, focused", signedIn: false, enabled: true, hot: true, focus: true,
              label: "white", background: "#e36b00", border: { "width": 2, "color": "#e36b00" } },
            { tag: "signed in", signedIn: true, enabled: true, hot: false, focus: false,
              label: "dimgray", background: "lightgray", border: { "width": 1, "color": "transparent" } },
            { tag: "signed in, pressed, focused", signedIn: true, enabled: true, hot: true, focus: true,
              label: "dimgray", background: "darkgray", border: { "width": 2, "color": "darkgray" } },
            { tag: "disabled", signedIn: false, enabled: false, hot: false, focus: false,
              label: "gray", background: "#e98d32", border: { "width": 1, "color": "transparent" } }
        ];
    }

    function test_buttonColours(data) {
        compare(SignInLook.labelColor(data.signedIn, data.enabled), data.label);
        compare(SignInLook.backgroundColor(data.signedIn, data.hot), data.background);
        compare(SignInLook.border(data.signedIn, data.focus), data.border);
    }
}
