import QtQuick 2.5
import QtTest 1.1

import "../../../../app/qml/template/ErrorReport.js" as ErrorReport

TestCase {
    name: "ErrorReport"

    function test_redacted_data() {
        return [
            { tag: "query token", text: "https://host/rest?f=json&token=abc.DEF-123&x=1",
              expected: "https://host/rest?f=json&token=[removed]&x=1" },
            { tag: "form password", text: "username=ann&password=p%40ss",
              expected: "username=ann&password=[removed]" },
            { tag: "JSON tokens", text: "{\"access_token\":\"a1\",\"refresh_token\" : \"r\\\"2\",\"expires_in\":1800}",
              expected: "{\"access_token\":\"[removed]\",\"refresh_token\" : \"[removed]\",\"expires_in\":1800}" },
            { tag: "JSON number", text: "{\"pwd\": 12345}", expected: "{\"pwd\": \"[removed]\"}" },
            { tag: "authorization header", text: "Authorization: Bearer eyJhbGciOi.x.y",
              expected: "Authorization: [removed]" },
            { tag: "token header", text: "X-Portal-Token: abc123", expected: "X-Portal-Token: [removed]" },
            { tag: "bearer alone", text: "sent Bearer abc.def== to host", expected: "sent Bearer [removed] to host" },
            { tag: "client secret", text: "client_secret=s3cr3t", expected: "client_secret=[removed]" },
            { tag: "api key", text: "apiKey=K1 api_key: K2", expected: "apiKey=[removed] api_key: [removed]" },
            { tag: "url credentials", text: "ftp://ann:topsecret@files.example/x",
              expected: "ftp://ann:[removed]@files.example/x" },
            { tag: "nothing secret", text: "Error 400: Unable to load item 42 (code=500)",
              expected: "Error 400: Unable to load item 42 (code=500)" },
            { tag: "undefined", text: undefined, expected: "undefined" }
        ];
    }

    function test_redacted(data) {
        compare(ErrorReport.redacted(data.text), data.expected);
    }

    function test_mailtoUrl() {
        compare(ErrorReport.mailtoUrl("a@b.example", "Re: x&y", "line 1\nline 2 ?=&"),
                "mailto:a@b.example?body=line%201%0Aline%202%20%3F%3D%26&subject=Re%3A%20x%26y");
    }
}
