import QtQuick 2.3
import QtTest 1.2

import "../../../../app/qml/template/SendFailure.js" as SendFailure

// What a failed send tells the user, on plain data: a refused token leads to
// a new sign-in only where the token goes at all.
TestCase {
    name: "SendFailure"

    readonly property string service: "https://services.example/server/rest/services/Road/FeatureServer"

    function test_describe_data() {
        return [
            { tag: "invalid token", error: { code: 498, message: "Invalid token." }, tokenGoes: true,
              reason: "Invalid token.", signIn: true, advice: "Sign in again" },
            { tag: "token required, in a list", error: [{ code: 499, message: "Token Required" }], tokenGoes: true,
              reason: "Token Required", signIn: true, advice: "Sign in again" },
            { tag: "token never sent there", error: { code: 499, message: "Token Required" }, tokenGoes: false,
              reason: "Token Required", signIn: false, advice: "lies on another server than the portal" },
            { tag: "service down", error: { code: 0, message: "Connection refused", networkError: 1 }, tokenGoes: true,
              reason: "Connection refused: the feature service at " + service + " did not answer.", signIn: false,
              advice: "Send Surveys" },
            { tag: "service error", error: { code: 500, description: "Unable to complete operation." },
              tokenGoes: true, reason: "Unable to complete operation.", signIn: false, advice: "Send Surveys" }
        ];
    }

    function test_describe(data) {
        var said = SendFailure.describe(data.error, service, data.tokenGoes);
        compare(said.reason, data.reason);
        compare(said.signIn, data.signIn);
        verify(said.advice.indexOf(data.advice) >= 0, said.advice);
    }
}
