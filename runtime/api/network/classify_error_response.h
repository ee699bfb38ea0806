#pragma once

// The code with which the network manager tells a connection state machine
// how a service answered (Error_code_event): 0 a bad request, 1
// authentication required, 2 an invalid or expired token, 3 an answer, 4
// invalid credentials, 8 an error without a code.

#include <QByteArray>
#include <QVariantMap>

namespace VexaRuntimeQt {

// A reply parsed into a map, by its "error" object: none 3; no "code" 8;
// code 200 4; code 400 decided by the first "details" entry that equals
// "Unauthorized Access" (1) or contains "Invalid username or password",
// "'username' must be specified" or "'password' must be specified" (4), all
// ignoring case, else 0; 401 and 499 1; 498 2; any other code 3.
int classify_error_response(const QVariantMap& response);

class Reply_body_reader;

// A whole reply body: one that starts with "{" or "[" is read as a JSON
// object, 0 when that gives no entries ("[]", "{}", broken text), else
// classified; any other body is an answer (3). A reader given reads the
// body's members in the walk that classifies it.
int classify_reply_body(const QByteArray& body, Reply_body_reader* reader = nullptr);

} // namespace VexaRuntimeQt
