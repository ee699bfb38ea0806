// Every registered type in its first state (declared with no properties: not
// initialised, no map, no spatial reference): each readable property is read
// and each invokable and slot called in three rounds of arguments (their
// defaults: null objects, empty texts, zeros; then values past the edges).
// No engine exception may leave a type; a crash ends the test executable,
// an escaping exception is named with its member.

#include "TestObjects.h"

#include "plugin/QmlUtils.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlEngine>
#include <private/qqmldata_p.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace FirstStateSweepTest {

// Members that would end the swept object itself.
bool skipped(const QByteArray& member)
{
    return member == "deleteLater" || member == "destroyed";
}

// What a script would collect: objects handed out without parent and not
// kept by C++ ownership (a script takes such an object over when it
// receives it), alone or in a list.
void dropScriptOwned(const QVariant& value)
{
    if (value.userType() == QMetaType::QVariantList) {
        for (const QVariant& element : value.toList())
            dropScriptOwned(element);
        return;
    }
    if (!(QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject))
        return;
    QObject* object = value.value<QObject*>();
    if (!object || object->parent())
        return;
    const QQmlData* data = QQmlData::get(object);
    if (!data || !data->explicitIndestructibleSet || !data->indestructible)
        delete object;
}

bool isPointer(int type)
{
    return QMetaType::typeFlags(type) & (QMetaType::PointerToQObject | QMetaType::PointerToGadget);
}

// A value of the type made by its default constructor; a pointer is null
// (the meta-type system leaves a registered pointer type's value unset).
void* defaultValue(int type)
{
    void* where = ::operator new(size_t(QMetaType::sizeOf(type)));
    std::memset(where, 0, size_t(QMetaType::sizeOf(type)));
    if (!isPointer(type))
        QMetaType::construct(type, where, nullptr);
    return where;
}

void destroyValue(int type, void* value)
{
    if (!isPointer(type))
        QMetaType::destruct(type, value);
    ::operator delete(value);
}

// The arguments of a round of calls: the types' defaults, then values at
// and past the edges of what the members take (a negative or large integer,
// also for an enumeration, a number that is none or huge, text that is no
// JSON, a rectangle as scripts write one).
enum class Round { Defaults, Negative, Large };

void setOdd(int type, void* where, Round round)
{
    const bool negative = round == Round::Negative;
    if (type == QMetaType::Int || (QMetaType::typeFlags(type) & QMetaType::IsEnumeration && QMetaType::sizeOf(type) == 4))
        *static_cast<int*>(where) = negative ? -1 : 99;
    else if (type == QMetaType::Double)
        *static_cast<double*>(where) = negative ? std::nan("") : 1e300;
    else if (type == QMetaType::QString)
        *static_cast<QString*>(where) = negative ? QStringLiteral("{") : QStringLiteral("{\"x\":1e400}");
    else if (type == QMetaType::Bool)
        *static_cast<bool*>(where) = true;
    else if (type == QMetaType::QVariant || type == QMetaType::QVariantMap) {
        const QVariantMap rectangle { { QStringLiteral("x"), negative ? -5 : 1e300 }, { QStringLiteral("y"), 2 },
            { QStringLiteral("width"), 10 }, { QStringLiteral("height"), 10 } };
        if (type == QMetaType::QVariant)
            *static_cast<QVariant*>(where) = rectangle;
        else
            *static_cast<QVariantMap*>(where) = rectangle;
    }
}

// Arguments of the member's parameter types; pointer types hold null.
class Arguments
{
public:
    Arguments(const QMetaMethod& method, Round round)
    {
        for (int i = 0; i < method.parameterCount(); ++i) {
            const int type = method.parameterType(i);
            void* value = type == QMetaType::UnknownType ? nullptr : defaultValue(type);
            if (value && round != Round::Defaults)
                setOdd(type, value, round);
            m_values.push_back({ type, value });
            m_names.push_back(method.parameterTypes().at(i));
        }
    }
    ~Arguments()
    {
        for (const auto& value : m_values) {
            if (value.second)
                destroyValue(value.first, value.second);
        }
    }
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    bool complete() const
    {
        return std::all_of(m_values.begin(), m_values.end(), [](const auto& value) { return value.second; });
    }
    QGenericArgument at(int i) const
    {
        if (i >= int(m_values.size()))
            return QGenericArgument();
        return QGenericArgument(m_names.at(size_t(i)).constData(), m_values.at(size_t(i)).second);
    }

private:
    std::vector<std::pair<int, void*>> m_values;
    std::vector<QByteArray> m_names;
};

class Returned
{
public:
    explicit Returned(const QMetaMethod& method)
        : m_type(method.returnType())
        , m_name(method.typeName())
        , m_value(m_type == QMetaType::Void || m_type == QMetaType::UnknownType ? nullptr : defaultValue(m_type))
    { }
    ~Returned()
    {
        if (!m_value)
            return;
        dropScriptOwned(QVariant(m_type, m_value));
        destroyValue(m_type, m_value);
    }
    Returned(const Returned&) = delete;
    Returned& operator=(const Returned&) = delete;

    QGenericReturnArgument argument() const
    {
        return m_value ? QGenericReturnArgument(m_name.constData(), m_value) : QGenericReturnArgument();
    }

private:
    const int m_type;
    const QByteArray m_name;
    void* const m_value;
};

void settle()
{
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The nearest of Qt's classes below the runtime's own (QObject, QQuickItem):
// its members are not swept.
const QMetaObject* qtBase(const QMetaObject* meta)
{
    while (meta && QByteArray(meta->className()).startsWith("Qml"))
        meta = meta->superClass();
    return meta;
}

// What escaped from the type, "member: what" per member.
QStringList sweep(QObject* object, Round round)
{
    QStringList escaped;
    const QMetaObject* meta = object->metaObject();
    const QByteArray type = meta->className();
    auto guarded = [&](const QByteArray& member, const auto& call) {
        try {
            call();
        } catch (const std::exception& failure) {
            escaped << QStringLiteral("%1.%2: %3").arg(QLatin1String(type), QLatin1String(member),
                QString::fromUtf8(failure.what()));
        } catch (...) {
            escaped << QStringLiteral("%1.%2: unknown exception").arg(QLatin1String(type), QLatin1String(member));
        }
    };
    const QMetaObject* base = qtBase(meta);
    for (int i = base ? base->propertyCount() : 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.isReadable())
            guarded(property.name(), [&] { dropScriptOwned(property.read(object)); });
    }
    for (int i = base ? base->methodCount() : 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.access() != QMetaMethod::Public
            || (method.methodType() != QMetaMethod::Method && method.methodType() != QMetaMethod::Slot)
            || skipped(method.name()) || method.parameterCount() > 10)
            continue;
        const Arguments arguments(method, round);
        if (!arguments.complete()) {
            ADD_FAILURE() << type.constData() << "." << method.methodSignature().constData()
                          << ": a parameter type unknown to the meta-type system";
            continue;
        }
        const Returned returned(method);
        guarded(method.methodSignature(), [&] {
            method.invoke(object, Qt::DirectConnection, returned.argument(), arguments.at(0), arguments.at(1),
                arguments.at(2), arguments.at(3), arguments.at(4), arguments.at(5), arguments.at(6),
                arguments.at(7), arguments.at(8), arguments.at(9));
        });
    }
    guarded("(events after the calls)", settle);
    return escaped;
}

std::unique_ptr<QObject> declare(QQmlEngine& engine, const char* type)
{
    QQmlComponent component(&engine);
    component.setData(QByteArrayLiteral("import QtQuick 2.15\nimport Terrix.Velkit.Runtime 1.0\n") + type + " {}",
        QUrl(QStringLiteral("file:///sweep.qml")));
    std::unique_ptr<QObject> object(component.create());
    EXPECT_TRUE(object) << type << ": " << component.errorString().toStdString();
    return object;
}

TEST(QmlFirstState, EveryMemberOfEveryTypeAnswers)
{
    TestObjects::registerRuntimeModule();
    QQmlEngine engine;
    QmlUtils::initializeImageProvider(&engine);
    int swept = 0;
    QStringList escaped;
    for (const QmlUtils::Registration& registration : QmlUtils::registrations()) {
        if (registration.kind == QmlUtils::Kind::Uncreatable)
            continue;
        SCOPED_TRACE(registration.name);
        if (registration.kind == QmlUtils::Kind::Singleton) {
            const int id = qmlTypeId("Terrix.Velkit.Runtime", 1, 0, registration.name);
            QObject* singleton = engine.singletonInstance<QObject*>(id);
            ASSERT_TRUE(singleton) << registration.name;
            for (const Round round : { Round::Defaults, Round::Negative, Round::Large })
                escaped << sweep(singleton, round);
        } else {
            for (const Round round : { Round::Defaults, Round::Negative, Round::Large }) {
                std::unique_ptr<QObject> object = declare(engine, registration.name);
                if (!object)
                    break;
                escaped << sweep(object.get(), round);
                object.reset();
                settle();
            }
        }
        ++swept;
    }
    EXPECT_EQ(swept, 172);
    EXPECT_TRUE(escaped.isEmpty()) << escaped.join(QLatin1Char('\n')).toStdString();
}

// Bindings evaluated while the map has no spatial reference yet: the
// polygons of the item and of a rectangle are null, and the document loads.
TEST(QmlFirstState, MapWithoutSpatialReferenceAnswersNull)
{
    TestObjects::registerRuntimeModule();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.15\nimport Terrix.Velkit.Runtime 1.0\n"
                      "Map { width: 120; height: 80\n"
                      "  property bool extentIsNull: visibleExtent === null\n"
                      "  property bool rectangleIsNull: toMapGeometry({ x: 0, y: 0, width: 10, height: 10 }) === null\n"
                      "  property bool pointAnswers: toMapGeometry({ x: 3, y: 4 }) !== undefined }",
        QUrl(QStringLiteral("file:///map.qml")));
    std::unique_ptr<QObject> map(component.create());
    ASSERT_TRUE(map) << component.errorString().toStdString();
    EXPECT_TRUE(map->property("extentIsNull").toBool());
    EXPECT_TRUE(map->property("rectangleIsNull").toBool());
    EXPECT_TRUE(map->property("pointAnswers").toBool());
}

} // namespace FirstStateSweepTest
