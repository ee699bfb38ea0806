#include "XmlUtility.h"

#include "XmlWalk.h"

#include <QHash>
#include <QJSEngine>
#include <private/qjsvalue_p.h>
#include <private/qv4engine_p.h>
#include <private/qv4mm_p.h>
#include <private/qv4object_p.h>
#include <private/qv4scopedvalue_p.h>

#include <algorithm>
#include <vector>

// The conversion for QML: the same walk as toVariantMap, with the script
// objects made as elements close, so no QVariant tree is built and then
// converted again (about half the peak memory of the map and its hand-off).
//
// The objects are made with the engine's own object model, not through
// QJSValue: there every key was a new script string looked up in the
// engine's name table again, and every value a persistent handle, some ten
// times the cost of the parse. Here each key and each short text is made
// once per conversion, objects of one key set share the engine's shape for
// it, and the collector is held off while the tree, which it cannot see in
// the walk's frames, is being built.

namespace {

using XmlConversion::Member;

// Holds off the engine's garbage collector for its lifetime.
class CollectorHold
{
public:
    explicit CollectorHold(QV4::MemoryManager* memory)
        : m_memory(memory)
        , m_was(memory->gcBlocked)
    {
        m_memory->gcBlocked = true;
    }
    ~CollectorHold() { m_memory->gcBlocked = m_was; }
    CollectorHold(const CollectorHold&) = delete;
    CollectorHold& operator=(const CollectorHold&) = delete;

private:
    QV4::MemoryManager* m_memory;
    bool m_was;
};

struct ScriptBuilder
{
    static constexpr int kMaxSharedLength = 16;
    static constexpr int kMaxSharedTexts = 4096;

    using Value = QV4::Value;

    QV4::ExecutionEngine* engine;
    QHash<QString, QV4::Value> keys; // keys and child names: few, each made once
    QHash<QString, QV4::Value> texts; // short texts: many repeat, the first ones are shared

    QV4::Value key(const QString& name)
    {
        auto it = keys.find(name);
        if (it == keys.end())
            it = keys.insert(name, QV4::Value::fromHeapObject(engine->newIdentifier(name)));
        return *it;
    }

    // Forms repeat short values thousands of times.
    QV4::Value text(const QString& text)
    {
        if (text.size() > kMaxSharedLength)
            return QV4::Value::fromHeapObject(engine->newString(text));
        auto it = texts.find(text);
        if (it != texts.end())
            return *it;
        const QV4::Value value = QV4::Value::fromHeapObject(engine->newString(text));
        if (texts.size() < kMaxSharedTexts)
            texts.insert(text, value);
        return value;
    }

    static QV4::Value null() { return QV4::Value::nullValue(); }

    QV4::Value list(std::vector<QV4::Value>&& values)
    {
        return QV4::Value::fromHeapObject(engine->newArrayObject(values.data(), int(values.size())));
    }

    QV4::Value names(const std::vector<QString>& names)
    {
        std::vector<QV4::Value> values;
        values.reserve(names.size());
        for (const QString& name : names)
            values.push_back(key(name));
        return list(std::move(values));
    }

    // A QVariantMap reaches scripts with its keys in sorted order, and a
    // later insert of a key replaces the earlier: the same here, so both
    // conversions give one object shape.
    QV4::Value object(std::vector<Member<QV4::Value>>& members)
    {
        std::stable_sort(members.begin(), members.end(),
            [](const Member<QV4::Value>& a, const Member<QV4::Value>& b) { return a.key < b.key; });
        QV4::Scope scope(engine);
        QV4::ScopedObject object(scope, engine->newObject());
        QV4::ScopedString name(scope);
        for (size_t i = 0; i < members.size(); ++i) {
            if (i + 1 < members.size() && members[i + 1].key == members[i].key)
                continue;
            name = key(members[i].key);
            // Keys are unique here, so a plain key is added without a look-up;
            // one that reads as an array index goes where indices go.
            const QV4::PropertyKey id = name->toPropertyKey();
            if (id.isArrayIndex())
                object->put(id, members[i].value);
            else
                object->insertMember(name, members[i].value);
        }
        return QV4::Value::fromHeapObject(object->d());
    }
};

} // namespace

QJSValue XmlUtility::toScriptValue(QJSEngine& engine, const QString& xml, const QVariantMap& options)
{
    const Options parsed = Options::fromMap(options);
    QV4::ExecutionEngine* v4 = engine.handle();
    QJSValue result;
    {
        const CollectorHold hold(v4->memoryManager);
        ScriptBuilder builder { v4, {}, {} };
        XmlConversion::Walk<ScriptBuilder> walk(parsed, builder);
        if (XmlConversion::run(walk, xml)) {
            if (parsed.rootProperty) {
                QV4::Scope scope(v4);
                QV4::ScopedObject wrapper(scope, v4->newObject());
                QV4::ScopedString key(scope, builder.key(walk.rootName()));
                wrapper->put(key, walk.rootValue());
                QJSValuePrivate::setValue(&result, v4, wrapper->asReturnedValue());
            } else if (walk.rootValue().isObject()) {
                QJSValuePrivate::setValue(&result, v4, walk.rootValue());
            }
        }
        // The result is held by its handle before the collector may run again.
    }
    return result.isObject() ? result : engine.newObject();
}
