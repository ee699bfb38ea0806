#include "LogSecretMasker.h"

#include <QRegularExpression>
#include <QVector>

namespace {

const QLatin1String kMask("********");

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
              QStringLiteral(R"re((?<![\w-])("?)[\w.-]*(?:token|password|passwd|secret)\1)re"
                             R"re((?:\s*(?:=|:(?!:))\s*(?:"((?:[^"\\]|\\.)*)"|'([^']*)'))re"
                             R"re(|(?:\s*=(?!\s)|\s*=\s+(?![\w.-]+=)|\s*:(?!:)\s*)([^\s"'&,;)\]}>#]+)))re"),
              options),
            { 2, 3, 4 } },
        { QRegularExpression(
              QStringLiteral(R"re((?<![\w-])authorization"?\s*[:=]\s*"?(?:[a-z]+\s+)?([^\s"',;]+))re"), options),
            { 1 } },
        { QRegularExpression(QStringLiteral(R"re(\bbearer\s+([\w.~+/=-]+))re"), options), { 1 } },
    };
    return patterns;
}

// Most messages hold none of these words; they skip the expressions. One
// expression finds any of them far faster than a search per word.
bool mayHoldSecret(const QString& text)
{
    static const QRegularExpression hints(
        QStringLiteral("token|passw|secret|bearer|authorization"), QRegularExpression::CaseInsensitiveOption);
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

} // namespace

QString LogSecretMasker::mask(const QString& text)
{
    if (!mayHoldSecret(text))
        return text;
    QString masked = text;
    for (const SecretPattern& pattern : secretPatterns())
        masked = maskPattern(masked, pattern);
    return masked;
}
