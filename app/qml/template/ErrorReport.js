.pragma library

// The e-mailed error report of the progress panel.

// The mailbox that receives error reports; a setting of each build.
var supportMailbox = "tallyform-support@vexa.example";

var removed = "[removed]";

// Names of fields and parameters whose values are secrets.
var secretName = "[\\w.-]*(?:token|password|passwd|pwd|secret|api_?key|apikey|credential)[\\w.-]*";

var rules = [
    // "access_token": "...", "password": 42
    [new RegExp("(\"" + secretName + "\"\\s*:\\s*)(?:\"(?:[^\"\\\\]|\\\\.)*\"|[^,}\\]\\s]+)", "gi"),
     "$1\"" + removed + "\""],
    // token=...&, password=... in queries, forms and logs
    [new RegExp("(\\b" + secretName + "\\s*=\\s*)[^&\\s\"',;]+", "gi"), "$1" + removed],
    // Authorization: Bearer ..., X-Token: ...
    [/(\bauthorization\s*:\s*)(?:(?:bearer|basic|token)\s+)?[^\s,;"']+/gi, "$1" + removed],
    [new RegExp("(\\b" + secretName + "\\s*:\\s*)[^\\s,;\"'{}]+", "gi"), "$1" + removed],
    // a bearer token standing on its own
    [/(\bbearer\s+)[A-Za-z0-9._~+\/-]+=*/gi, "$1" + removed],
    // https://user:password@host
    [/(\b[a-z][a-z0-9+.-]*:\/\/[^\/\s:@]+:)[^\/\s@]+@/gi, "$1" + removed + "@"]
];

// The text with the values of tokens, passwords, keys and other secrets
// replaced, so a report never carries them.
function redacted(text) {
    var result = String(text);
    for (var i = 0; i < rules.length; i++)
        result = result.replace(rules[i][0], rules[i][1]);
    return result;
}

function body(informativeText, detailedText, os, appVersion, frameworkVersion) {
    return "Error Report Details:\n"
        + redacted(informativeText) + "\n\n"
        + redacted(detailedText)
        + "\n\nOperating System: " + os
        + "\nApplication Version: " + appVersion
        + "\nFramework version: " + frameworkVersion
        + "\n\n[Please add any further comments here]";
}

// A mailto: URL with the body and the subject as its query.
function mailtoUrl(address, subject, text) {
    return "mailto:" + address
        + "?body=" + encodeURIComponent(text)
        + "&subject=" + encodeURIComponent(subject);
}
