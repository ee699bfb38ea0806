#include "SignedLines.h"

#include <QRegularExpression>

bool beginsWithSignature(const QString& message)
{
    // Words of the return type and qualifiers, a qualified name, its
    // parameter list (no nested parentheses in these signatures), an
    // optional const, then the end or a blank before the message words.
    static const QRegularExpression signature(
        QStringLiteral(R"(^([\w:<>,*& {}]+ )?[*&]*[\w:{}~]+::[\w~]+\([^()]*\)( const)?( |$))"));
    return signature.match(message).hasMatch();
}
