#pragma once

#include <QString>
#include <QStringList>

// The builder's log lines (categories "Terrix.Loomcraft.Plugin" and
// "Terrix.Loomcraft.Core") that do not begin with the full signature of a
// function, as Q_FUNC_INFO writes it: return type and qualified name with
// the parameter list, such as "bool TerrixLoomcraft::Loomcraft::copyImage(...)".
// Every builder line must.
bool beginsWithSignature(const QString& message);
