#include "XmlUtility.h"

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

    static QVariant text(const QString& text) { return text; }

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

    static QVariant names(const std::vector<QString>& names)
    {
        QStringList list;
        list.reserve(int(names.size()));
        for (const QString& name : names)
            list.append(name);
        return list;
    }

    static QVariant object(std::vector<Member<QVariant>>& members)
    {
        QVariantMap map;
        for (Member<QVariant>& member : members)
            map.insert(member.key, std::move(member.value));
        return map;
    }
};

} // namespace

XmlUtility::Options XmlUtility::Options::fromMap(const QVariantMap& map)
{
    Options options;
    auto text = [&map](const char* key, QString& target) {
        const auto it = map.constFind(QLatin1String(key));
        if (it != map.cend())
            target = it->toString();
    };
    auto flag = [&map](const char* key, bool& target) {
        const auto it = map.constFind(QLatin1String(key));
        if (it != map.cend())
            target = it->toBool();
    };
    text("attributePrefix", options.attributePrefix);
    text("textProperty", options.textProperty);
    text("commentProperty", options.commentProperty);
    text("nodesProperty", options.nodesProperty);
    text("indexFormat", options.indexFormat);
    flag("rootProperty", options.rootProperty);
    flag("preserveNamespaces", options.preserveNamespaces);
    return options;
}

QVariantMap XmlUtility::toVariantMap(const QString& xml, const QVariantMap& options)
{
    return toVariantMap(xml, Options::fromMap(options));
}

QVariantMap XmlUtility::toVariantMap(const QString& xml, const Options& options)
{
    VariantBuilder builder;
    XmlConversion::Walk<VariantBuilder> walk(options, builder);
    if (!XmlConversion::run(walk, xml))
        return {};
    if (options.rootProperty)
        return { { walk.rootName(), walk.rootValue() } };
    const QVariant& root = walk.rootValue();
    return root.userType() == QMetaType::QVariantMap ? root.toMap() : QVariantMap();
}
