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
              advice: "network is gone", endsRun: true },
            { tag: "no answer in time", error: { code: 0, message: "No data received for 60000 ms", networkError: 4 },
              tokenGoes: true, reason: "No data received for 60000 ms: the feature service at " + service
              + " did not answer.", signIn: false, advice: "network is gone", endsRun: true },
            { tag: "network offline", error: SendFailure.offlineError(), tokenGoes: true,
              reason: "The network is offline.", signIn: false, advice: "network is gone", endsRun: true },
            { tag: "send state not stored", error: { code: -109, description: "The record's send state could not be saved: database or disk is full" },
              tokenGoes: true, reason: "The record's send state could not be saved: database or disk is full",
              signIn: false, advice: "free some space", endsRun: true },
            { tag: "status not stored", error: { code: -110, description: "The record's status could not be saved: disk I/O error" },
              tokenGoes: true, reason: "The record's status could not be saved: disk I/O error", signIn: false,
              advice: "free some space", endsRun: true },
            { tag: "service error", error: { code: 500, description: "Unable to complete operation." },
              tokenGoes: true, reason: "Unable to complete operation.", signIn: false, advice: "Send Surveys" },
            // An HTTP status is an answer: the service was reached.
            { tag: "gateway timeout", error: { code: 504, message: "Gateway Time-out", networkError: 4 },
              tokenGoes: true, reason: "Gateway Time-out: the feature service at " + service + " did not answer.",
              signIn: false, advice: "Check the connection" },
            { tag: "connection closed by the service", error: { code: 0, message: "Connection closed", networkError: 2 },
              tokenGoes: true, reason: "Connection closed", signIn: false, advice: "Check the connection" },
            { tag: "network unreachable", error: { code: 0, message: "Network unreachable", networkError: 99 },
              tokenGoes: true, reason: "Network unreachable", signIn: false, advice: "network is gone", endsRun: true },
            { tag: "cancelled", error: { code: 0, message: "Operation canceled", networkError: 5 }, tokenGoes: true,
              reason: "Operation canceled", signIn: false, advice: "Check the connection" }
        ];
    }

    // A failure that every later record of the run would meet ends the run.
    function test_describe(data) {
        var said = SendFailure.describe(data.error, service, data.tokenGoes);
        compare(said.reason, data.reason);
        compare(said.signIn, data.signIn);
        verify(said.advice.indexOf(data.advice) >= 0, said.advice);
        compare(SendFailure.endsRun(data.error), data.endsRun === true);
        compare(SendFailure.endsRun([data.error]), data.endsRun === true);
    }
}
