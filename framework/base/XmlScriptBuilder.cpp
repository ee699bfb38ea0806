#include "XmlScriptBuilder.h"

#include "XmlWalk.h"

#include <QJSEngine>
#include <private/qjsvalue_p.h>
#include <private/qv4engine_p.h>
#include <private/qv4mm_p.h>
#include <private/qv4object_p.h>
#include <private/qv4scopedvalue_p.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

// The same walk as XmlUtility::toVariantMap, with the script objects made as
// elements close, so no QVariant tree is built and then converted again
// (about half the peak memory of the map and its hand-off).
//
// The objects are made with the engine's own object model, not through
// QJSValue: there every key was a new script string looked up in the
// engine's name table again, and every value a persistent handle, some ten
// times the cost of the parse. Here each key and each short text is made
// once per conversion, and the collector is held off while the tree, which
// it cannot see in the walk's frames, is being built.
//
// Forms repeat a few element shapes thousands of times, so each set of keys
// (in the order the walk gives them) is ordered and its object class made
// once; every later object of that shape is made with its class and all its
// slots at once, then filled, with no key looked up and no slots regrown.

namespace {

using XmlConversion::KeyTable;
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

struct KeysHash
{
    size_t operator()(const std::vector<int>& keys) const
    {
        size_t hash = keys.size();
        for (const int key : keys)
            hash = hash * 31 + size_t(key);
        return hash;
    }
};

// The object of one set of keys: its keys as a QVariantMap orders them (by
// text, a later member of one key replacing the earlier), given as the
// members' positions, and the class its objects share. A key that reads as
// an array index keeps the class apart: such objects are made key by key.
struct Shape
{
    std::vector<int> order;
    QV4::Heap::InternalClass* objectClass = nullptr;
};

struct ScriptBuilder
{
    using Value = QV4::Value;

    explicit ScriptBuilder(QV4::ExecutionEngine* v4)
        : engine(v4)
    { }

    QV4::ExecutionEngine* engine;
    std::vector<QV4::Value> keys; // by key number; undefined until first used
    std::vector<QV4::Value> nameValues; // the closing element's child-name list; its buffer is reused
    XmlConversion::ValueTable<QV4::Value> texts;
    std::unordered_map<std::vector<int>, Shape, KeysHash> shapes; // by the walk's key order
    std::vector<int> shapeKeys; // the closing element's keys; its buffer is reused

    QV4::Value key(int id, const KeyTable& table)
    {
        if (size_t(id) >= keys.size())
            keys.resize(size_t(table.size()), QV4::Value::undefinedValue());
        QV4::Value& value = keys[size_t(id)];
        // A plain string: most keys are only ever values of child-name lists,
        // and one used as a key is entered in the engine's name table when its
        // object class is made.
        if (value.isUndefined())
            value = QV4::Value::fromHeapObject(engine->newString(table.text(id)));
        return value;
    }

    QV4::Value text(const char* utf8, int length)
    {
        return texts.value(utf8, length, [this](const char* bytes, int size) {
            return QV4::Value::fromHeapObject(engine->newString(QString::fromUtf8(bytes, size)));
        });
    }

    static QV4::Value null() { return QV4::Value::nullValue(); }

    QV4::Value list(std::vector<QV4::Value>&& values)
    {
        return QV4::Value::fromHeapObject(engine->newArrayObject(values.data(), int(values.size())));
    }

    QV4::Value names(const std::vector<int>& names, const KeyTable& table)
    {
        nameValues.clear();
        for (const int name : names)
            nameValues.push_back(key(name, table));
        return QV4::Value::fromHeapObject(engine->newArrayObject(nameValues.data(), int(nameValues.size())));
    }

    QV4::Value object(std::vector<Member<QV4::Value>>& members, const KeyTable& table)
    {
        shapeKeys.clear();
        for (const Member<QV4::Value>& member : members)
            shapeKeys.push_back(member.key);
        auto it = shapes.find(shapeKeys);
        if (it == shapes.end())
            it = shapes.emplace(shapeKeys, shape(members, table)).first;
        const Shape& found = it->second;

        if (found.objectClass) {
            QV4::Heap::Object* object = engine->newObject(found.objectClass);
            for (size_t i = 0; i < found.order.size(); ++i)
                object->setProperty(engine, uint(i), members[size_t(found.order[i])].value);
            return QV4::Value::fromHeapObject(object);
        }

        QV4::Scope scope(engine);
        QV4::ScopedObject object(scope, engine->newObject());
        QV4::ScopedString name(scope);
        for (const int position : found.order) {
            name = key(members[size_t(position)].key, table);
            // Keys are unique here, so a plain key is added without a look-up;
            // one that reads as an array index goes where indices go.
            const QV4::PropertyKey id = name->toPropertyKey();
            if (id.isArrayIndex())
                object->put(id, members[size_t(position)].value);
            else
                object->insertMember(name, members[size_t(position)].value);
        }
        return QV4::Value::fromHeapObject(object->d());
    }

    Shape shape(const std::vector<Member<QV4::Value>>& members, const KeyTable& table)
    {
        std::vector<int> sorted(members.size());
        for (size_t i = 0; i < sorted.size(); ++i)
            sorted[i] = int(i);
        std::stable_sort(sorted.begin(), sorted.end(),
            [&](int a, int b) { return table.text(members[size_t(a)].key) < table.text(members[size_t(b)].key); });
        Shape shape;
        for (size_t i = 0; i < sorted.size(); ++i) {
            if (i + 1 < sorted.size() && members[size_t(sorted[i + 1])].key == members[size_t(sorted[i])].key)
                continue;
            shape.order.push_back(sorted[i]);
        }

        // The class is the one an object gets as its keys are added in order.
        QV4::Scope scope(engine);
        QV4::ScopedObject object(scope, engine->newObject());
        QV4::ScopedString name(scope);
        for (const int position : shape.order) {
            name = key(members[size_t(position)].key, table);
            if (name->toPropertyKey().isArrayIndex())
                return shape;
            object->insertMember(name, QV4::Value::undefinedValue());
        }
        shape.objectClass = object->internalClass();
        return shape;
    }
};

} // namespace

QJSValue XmlScriptBuilder::build(QJSEngine& engine, const QString& xml, const XmlConversionOptions& options)
{
    QV4::ExecutionEngine* v4 = engine.handle();
    QJSValue result;
    {
        const CollectorHold hold(v4->memoryManager);
        ScriptBuilder builder(v4);
        XmlConversion::Walk<ScriptBuilder> walk(options, builder);
        if (XmlConversion::run(walk, xml)) {
            if (options.rootProperty) {
                QV4::Scope scope(v4);
                QV4::ScopedObject wrapper(scope, v4->newObject());
                QV4::ScopedString key(scope, v4->newIdentifier(walk.rootName()));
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
