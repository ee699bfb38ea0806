#include "XmlConversionOptions.h"

XmlConversionOptions XmlConversionOptions::fromMap(const QVariantMap& map)
{
    XmlConversionOptions options;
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
