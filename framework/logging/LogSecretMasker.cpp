#include "LogSecretMasker.h"

#include <QRegularExpression>
#include <QUrl>
#include <QVector>

namespace {

const QLatin1String kMask("********");

// The names whose values are secrets: anything ending in one of the words,
// or exactly "key" or "sig".
#define SECRET_KEY R"re((?:[\w.-]*(?:token|password|passwd|secret|api_?key)|key|sig))re"

// A pattern and the capture groups that hold the secret; the first group that
// matched is masked.
struct SecretPattern
{
    QRegularExpression expression;
    QVector<int> valueGroups;
};

const QVector<SecretPattern>& secretPatterns()
{
    constexpr auto options = QRegularExpression::CaseInsensitiveOption;
    // Key, optionally quoted, then "=" or a ":" that is not part of "::"
    // (so "Token::refresh()" is left alone), then a quoted or bare value. A
    // bare value ends where a URL parameter, a list item or a quote ends; after
    // "= " it must not be the next "key=" of an empty parameter.
    static const QVector<SecretPattern> patterns = {
        { QRegularExpression(
              QStringLiteral(R"re((?<![\w-])("?))re" SECRET_KEY R"re(\1)re"
                             R"re((?:\s*(?:=|:(?!:))\s*(?:"((?:[^"\\]|\\.)*)"|'([^']*)'))re"
                             R"re(|(?:\s*=(?!\s)|\s*=\s+(?![\w.-]+=)|\s*:(?!:)\s*)([^\s"'&,;)\]}>#]+)))re"),
              options),
            { 2, 3, 4 } },
        { QRegularExpression(
              QStringLiteral(R"re((?<![\w-])authorization"?\s*[:=]\s*"?(?:[a-z]+\s+)?([^\s"',;]+))re"), options),
            { 1 } },
        { QRegularExpression(QStringLiteral(R"re(\bbearer\s+([\w.~+/=-]+))re"), options), { 1 } },
        // Qt's debug form of a map: ("token", QVariant(QString, "…")).
        { QRegularExpression(QStringLiteral(R"re(\(\s*")re" SECRET_KEY R"re("\s*,\s*QVariant\(\s*[\w:<>, ]*?\s*,\s*)re"
                                            R"re((?:"((?:[^"\\]|\\.)*)"|([^)"]+))\))re"),
              options),
            { 1, 2 } },
        // A one-time code as a URL or form parameter (OAuth's authorization
        // code: "?code=…", "&code=…", a body "code=…", a page title
        // "SUCCESS code=…"). Only "code=": a JSON "code": 400 is an error's
        // number.
        { QRegularExpression(QStringLiteral(R"re((?:^|(?<=[?&\s"'(]))code=([^\s&"'#;,)]+))re"), options), { 1 } },
        // A parameter inside a percent-encoded address (a redirect target
        // carried in another address): "%3Ftoken%3D…" up to an encoded "&",
        // also encoded twice ("%253D").
        { QRegularExpression(QStringLiteral(R"re((?<![\w-]))re" SECRET_KEY
                                            R"re(%(?:25)*3D((?:[^%&\s"'#;,)]|%(?!(?:25)*26)[0-9a-f]{2})+))re"),
              options),
            { 1 } },
        // The password of a URL's user information.
        { QRegularExpression(
              QStringLiteral(R"re((?<![\w+.-])[a-z][a-z0-9+.-]*://[^/\s:@?#"']*:([^@\s/?#"']+)@)re"), options),
            { 1 } },
    };
    return patterns;
}

// Most messages hold none of these words; they skip the expressions. One
// expression finds any of them far faster than a search per word.
bool mayHoldSecret(const QString& text)
{
    static const QRegularExpression hints(
        QStringLiteral("token|passw|secret|bearer|authorization|key|sig|code=|%[0-9a-f]{2}|://"),
        QRegularExpression::CaseInsensitiveOption);
    return hints.match(text).hasMatch();
}

QString maskPattern(const QString& text, const SecretPattern& pattern)
{
    QString masked;
    int copied = 0;
    QRegularExpressionMatchIterator it = pattern.expression.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        for (const int group : pattern.valueGroups) {
            if (match.capturedStart(group) < 0 || match.capturedLength(group) == 0)
                continue;
            masked += text.midRef(copied, match.capturedStart(group) - copied);
            masked += kMask;
            copied = match.capturedEnd(group);
            break;
        }
    }
    if (copied == 0)
        return text;
    masked += text.midRef(copied);
    return masked;
}

// Query parameters whose names are percent-encoded ("%74oken=…"): the name
// is decoded before it is judged.
QString maskEncodedNames(const QString& text)
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    static const QRegularExpression parameter(
        QStringLiteral(R"re((?<![^?&;\s"'(])([^=&?;\s"'#()]*%[0-9a-f]{2}[^=&?;\s"'#()]*)=([^&\s"'#;,)]+))re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression secretName(
        QStringLiteral("^(?:" SECRET_KEY "|code)$"), QRegularExpression::CaseInsensitiveOption);
    QString masked;
    int copied = 0;
    QRegularExpressionMatchIterator it = parameter.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString name = QUrl::fromPercentEncoding(match.captured(1).toUtf8());
        if (!secretName.match(name).hasMatch())
            continue;
        masked += text.midRef(copied, match.capturedStart(2) - copied);
        masked += kMask;
        copied = match.capturedEnd(2);
    }
    if (copied == 0)
        return text;
    masked += text.midRef(copied);
    return masked;
}

} // namespace

QString LogSecretMasker::mask(const QString& text)
{
    if (!mayHoldSecret(text))
        return text;
    QString masked = text;
    for (const SecretPattern& pattern : secretPatterns())
        masked = maskPattern(masked, pattern);
    return maskEncodedNames(masked);
}
