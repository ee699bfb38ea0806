/*
 * Runs the document walk with a builder that makes QVariant values, then returns the root as a
 * map; the script form goes straight to XmlScriptBuilder instead. Child values are finished before
 * their parent's list or map is made, so the builder moves them in rather than copying.
 */
#include "XmlUtility.h"

#include "XmlScriptBuilder.h"
#include "XmlWalk.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace {

using XmlConversion::Member;

// Builds the result as QVariant maps, lists and texts.
struct VariantBuilder
{
    using Value = QVariant;

    XmlConversion::ValueTable<QString> texts;

    QVariant text(const char* utf8, int length)
    {
        return texts.value(utf8, length, [](const char* bytes, int size) { return QString::fromUtf8(bytes, size); });
    }

    static QVariant null()
    {
        // A null pointer reaches scripts as null; an invalid variant would be undefined.
        static const QVariant value = QVariant::fromValue(nullptr);
        return value;
    }

    static QVariant list(std::vector<QVariant>&& values)
    {
        QVariantList list;
        list.reserve(int(values.size()));
        for (QVariant& value : values)
            list.append(std::move(value));
        return list;
    }

    static QVariant names(const std::vector<int>& names, const XmlConversion::KeyTable& keys)
    {
        QStringList list;
        list.reserve(int(names.size()));
        for (const int name : names)
            list.append(keys.text(name));
        return list;
    }

    static QVariant object(std::vector<Member<QVariant>>& members, const XmlConversion::KeyTable& keys)
    {
        QVariantMap map;
        // Insertion replaces an equal key, so the later member wins: if textProperty equals a
        // child's name, the text, added last, replaces that child.
        for (Member<QVariant>& member : members)
            map.insert(keys.text(member.key), std::move(member.value));
        return map;
    }
};

} // namespace

QVariantMap XmlUtility::toVariantMap(const QString& xml, const QVariantMap& options)
{
    return toVariantMap(xml, Options::fromMap(options));
}

QVariantMap XmlUtility::toVariantMap(const QString& xml, const Options& options)
{
    // The walk keeps references to the builder and the options, so both must outlive it.
    VariantBuilder builder;
    XmlConversion::Walk<VariantBuilder> walk(options, builder);
    if (!XmlConversion::run(walk, xml))
        return {};
    // The wrapper takes a root of any kind: <a>x</a> gives { a: "x" }. Without it, that text root
    // is no map and the result is empty.
    if (options.rootProperty)
        return { { walk.rootName(), walk.rootValue() } };
    const QVariant& root = walk.rootValue();
    return root.userType() == QMetaType::QVariantMap ? root.toMap() : QVariantMap();
}

QJSValue XmlUtility::toScriptValue(QJSEngine& engine, const QString& xml, const QVariantMap& options)
{
    return XmlScriptBuilder::build(engine, xml, Options::fromMap(options));
}
