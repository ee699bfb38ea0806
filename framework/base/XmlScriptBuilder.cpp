#include "XmlUtility.h"

#include "XmlWalk.h"

#include <QHash>
#include <QJSEngine>

#include <algorithm>
#include <vector>

// The conversion for QML: the same walk as toVariantMap, with the script
// objects made as elements close, so no QVariant tree is built and then
// converted again (about half the peak memory of the map and its hand-off).

namespace {

using XmlConversion::Member;

struct ScriptBuilder
{
    static constexpr int kMaxSharedLength = 16;
    static constexpr int kMaxShared = 4096;

    using Value = QJSValue;

    QJSEngine& engine;
    QHash<QString, QJSValue> strings; // short texts and names, made once in the engine

    // Forms repeat names and short values thousands of times; each is made
    // once as a script string and shared.
    QJSValue text(const QString& text)
    {
        if (text.size() > kMaxSharedLength)
            return QJSValue(text);
        auto it = strings.find(text);
        if (it != strings.end())
            return *it;
        QJSValue value = engine.toScriptValue(text);
        if (strings.size() < kMaxShared)
            strings.insert(text, value);
        return value;
    }

    static QJSValue null() { return QJSValue(QJSValue::NullValue); }

    QJSValue list(std::vector<QJSValue>&& values)
    {
        QJSValue array = engine.newArray(uint(values.size()));
        for (size_t i = 0; i < values.size(); ++i)
            array.setProperty(quint32(i), values[i]);
        return array;
    }

    QJSValue names(const std::vector<QString>& names)
    {
        QJSValue array = engine.newArray(uint(names.size()));
        for (size_t i = 0; i < names.size(); ++i)
            array.setProperty(quint32(i), text(names[i]));
        return array;
    }

    // A QVariantMap reaches scripts with its keys in sorted order, and a
    // later insert of a key replaces the earlier: the same here, so both
    // conversions give one object shape.
    QJSValue object(std::vector<Member<QJSValue>>& members)
    {
        std::stable_sort(members.begin(), members.end(),
            [](const Member<QJSValue>& a, const Member<QJSValue>& b) { return a.key < b.key; });
        QJSValue object = engine.newObject();
        for (size_t i = 0; i < members.size(); ++i) {
            if (i + 1 < members.size() && members[i + 1].key == members[i].key)
                continue;
            object.setProperty(members[i].key, members[i].value);
        }
        return object;
    }
};

} // namespace

QJSValue XmlUtility::toScriptValue(QJSEngine& engine, const QString& xml, const QVariantMap& options)
{
    const Options parsed = Options::fromMap(options);
    ScriptBuilder builder { engine, {} };
    XmlConversion::Walk<ScriptBuilder> walk(parsed, builder);
    QJSValue result = engine.newObject();
    if (!XmlConversion::run(walk, xml))
        return result;
    if (parsed.rootProperty)
        result.setProperty(walk.rootName(), walk.rootValue());
    else if (walk.rootValue().isObject())
        result = walk.rootValue();
    return result;
}
