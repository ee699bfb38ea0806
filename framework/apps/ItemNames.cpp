#include "ItemNames.h"

#include "base/VelkitLogging.h"

#include <QDir>
#include <QStringList>

#include <algorithm>

namespace {

constexpr int kMaxItemIdLength = 128;

} // namespace

bool ItemNames::isValidItemId(const QString& id)
{
    if (id.isEmpty() || id.size() > kMaxItemIdLength)
        return false;
    for (const QChar c : id) {
        const ushort u = c.unicode();
        const bool alphanumeric = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
        if (!alphanumeric)
            return false;
    }
    return true;
}

bool ItemNames::isSafeFileName(const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1String("..")) || name.startsWith(QLatin1Char(':')))
        return false;
    if (name == QLatin1String("."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

bool ItemNames::isSafeRelativePath(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    return std::all_of(parts.cbegin(), parts.cend(), [](const QString& part) { return isSafeFileName(part); });
}

QString ItemNames::childPath(const QString& folderPath, const QString& name)
{
    if (!isSafeFileName(name)) {
        qCWarning(velkitManagerCategory) << Q_FUNC_INFO << "Unsafe name refused:" << name;
        return {};
    }
    return QDir(folderPath).filePath(name);
}
