// The loopback telemetry collector (tests/servers/httpserver.py, started
// around the test run): what it received, and routes for it to answer with.
// Every function takes the running TestCase, for its waiting and checks.
.pragma library

function call(test, method, path, body) {
    const request = new XMLHttpRequest();
    let done = false;
    request.onreadystatechange = function () {
        if (request.readyState === XMLHttpRequest.DONE) {
            done = true;
        }
    };
    request.open(method, test.collectorUrl + path);
    request.send(body === undefined ? null : JSON.stringify(body));
    test.tryVerify(function () {
        return done;
    }, 5000, method + " " + path);
    return request;
}

function clear(test) {
    call(test, "DELETE", "/_server/requests");
}

function addRoute(test, route) {
    call(test, "POST", "/_server/routes", route);
}

// The recorded requests, oldest first, with their bodies as text.
function requests(test) {
    return JSON.parse(call(test, "GET", "/_server/requests").responseText).map(function (record) {
        record.text = record.body ? Qt.atob(record.body) : "";
        return record;
    });
}

// The requests once `count` have arrived and no more follow.
function waitFor(test, count) {
    test.tryVerify(function () {
        return requests(test).length >= count;
    }, 5000, "the collector receives " + count + " requests");
    test.wait(300);
    const received = requests(test);
    test.compare(received.length, count, JSON.stringify(received.map(function (r) { return r.target; })));
    return received;
}

function header(record, name) {
    const found = record.headers.filter(function (h) {
        return h[0].toLowerCase() === name.toLowerCase();
    });
    return found.length ? found[0][1] : undefined;
}

// The form fields of a URL-encoded body, with their names in order.
function form(record) {
    const fields = { names: [], values: {} };
    record.text.split("&").forEach(function (pair) {
        const eq = pair.indexOf("=");
        const name = decodeURIComponent(pair.substring(0, eq));
        fields.names.push(name);
        fields.values[name] = decodeURIComponent(pair.substring(eq + 1).replace(/\+/g, " "));
    });
    return fields;
}
