/*
 * Boils a service's JSON answer down to the number the connection state machine acts on. A raw
 * body is walked for its "error" member, which is put into a map of at most one entry and judged
 * by the same function as an already parsed reply, so both ways follow one set of rules.
 */
#include "network/classify_error_response.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "network/Reply_body_reader.h"
#include "vocabulary/latin1_literal.h"

#include <QStringList>

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String classify_error_key { "error"_latin1 };
constexpr QLatin1String classify_code_key { "code"_latin1 };
constexpr QLatin1String classify_details_key { "details"_latin1 };
constexpr QLatin1String unauthorized_access { "Unauthorized Access"_latin1 };
constexpr QLatin1String credential_details[] = {
    "Invalid username or password"_latin1,
    "'username' must be specified"_latin1,
    "'password' must be specified"_latin1,
};

// The code a 400 error's details decide.
int classify_bad_request(const QVariant& details)
{
    // The order of the entries matters: "Unauthorized Access" followed by "Invalid username or
    // password" gives 1, the other way round 4. Missing details make an empty list and give 0.
    for (const QString& detail : details.toStringList()) {
        if (detail.compare(unauthorized_access, Qt::CaseInsensitive) == 0)
            return 1;
        for (QLatin1String wording : credential_details)
            if (detail.contains(wording, Qt::CaseInsensitive))
                return 4;
    }
    return 0;
}

} // namespace

int classify_error_response(const QVariantMap& response)
{
    const auto error_entry = response.constFind(classify_error_key);
    if (error_entry == response.cend())
        return 3;
    // An "error" that is not an object turns into an empty map here, so it ends as 8, an error
    // without a code, and not as an answer.
    const QVariantMap error = error_entry->toMap();
    const auto code_entry = error.constFind(classify_code_key);
    if (code_entry == error.cend())
        return 8;
    switch (variant_to_int32(*code_entry)) {
    case 200:
        return 4;
    case 400:
        return classify_bad_request(error.value(classify_details_key));
    case 401:
    case 499:
        return 1;
    case 498:
        return 2;
    default:
        return 3;
    }
}

int classify_reply_body(const QByteArray& body, Reply_body_reader* reader)
{
    // Looks at the first byte only, so an image or an empty body counts as an answer without being
    // parsed.
    if (!body.startsWith('{') && !body.startsWith('['))
        return 3;
    // Only the "error" member is built: a feature reply of megabytes would
    // otherwise become a variant tree once more just to be looked at.
    Reply_body_reader error_only;
    // The result is a reference obtained from the reader, which is why the local reader is
    // declared outside this expression and lives to the end of the function.
    const Reply_body_walk& walk = (reader ? *reader : error_only).read(body);
    if (!walk.has_members)
        return 0;
    QVariantMap response;
    if (walk.has_error) {
        QVariantMap error;
        if (walk.error_is_object)
            json_to_variant_map(error, QString::fromUtf8(walk.error_object.data(), int(walk.error_object.size())));
        // An error of another kind has no code.
        response.insert(classify_error_key, walk.error_is_object ? QVariant(error) : QVariant());
    }
    // A body such as {"a":1} arrives here with an empty map and gives 3; {"error":{"code":498}}
    // gives 2.
    return classify_error_response(response);
}

} // namespace VexaRuntimeQt
