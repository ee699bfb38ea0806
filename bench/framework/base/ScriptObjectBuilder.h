#pragma once

// The experiment beside the map conversion: the script objects a QML caller
// gets, made in the engine as the shared walk closes each element, with no
// QVariant tree in between. Measured against the map plus its conversion to
// a script value; not wired into Velkit while it is not clearly faster.

#include "base/XmlUtility.h"
#include "base/XmlWalk.h"

#include <QHash>
#include <QJSEngine>
#include <QJSValue>

#include <algorithm>
#include <vector>

namespace XmlConversion {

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

// What XmlUtility::toVariantMap gives, as the script value QML would make of it.
inline QJSValue toScriptValueDirect(QJSEngine& engine, const QString& xml, const QVariantMap& options = QVariantMap())
{
    const XmlUtility::Options parsed = XmlUtility::Options::fromMap(options);
    ScriptBuilder builder { engine, {} };
    Walk<ScriptBuilder> walk(parsed, builder);
    QJSValue result = engine.newObject();
    if (!run(walk, xml))
        return result;
    if (parsed.rootProperty)
        result.setProperty(walk.rootName(), walk.rootValue());
    else if (walk.rootValue().isObject())
        result = walk.rootValue();
    return result;
}

} // namespace XmlConversion
