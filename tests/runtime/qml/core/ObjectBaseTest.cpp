// The object base over the test-only classes: type names, text form, JSON,
// the property-map conversions, null-value warnings, errors and their
// ownership, and the wrapper registry.

#include "TestObjects.h"

#include "LogCapture.h"
#include "core/QmlError.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace ObjectBaseTest {

void registerTestTypes()
{
    static const bool registered = [] {
        qmlRegisterType<QmlTestValue>("RuntimeBaseTest", 1, 0, "TestValue");
        qmlRegisterType<QmlTestShared>("RuntimeBaseTest", 1, 0, "TestShared");
        qmlRegisterUncreatableMetaObject(QmlEnums::staticMetaObject, "RuntimeBaseTest", 1, 0, "Enums", "none");
        qmlRegisterUncreatableType<QmlError>("RuntimeBaseTest", 1, 0, "RuntimeError", "none");
        return true;
    }();
    Q_UNUSED(registered)
}

void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(QmlObjectBase, namesItsTypeAndDescribesItself)
{
    QmlTestValue value;
    EXPECT_EQ(value.objectType(), QStringLiteral("TestValue"));
    EXPECT_EQ(value.property("objectType").toString(), QStringLiteral("TestValue"));
    EXPECT_EQ(value.toText(), QStringLiteral("Runtime Object=QmlTestValue"));
    QObject plain;
    EXPECT_EQ(QmlObject::objectTypeName(&plain), QStringLiteral("QObject"));
    EXPECT_EQ(QmlObject::objectTypeName(nullptr), QString());
    EXPECT_EQ(value.enumValueKey("NoSuchEnum", 1), QString());
    EXPECT_TRUE(value.enumValueKey("NoSuchEnum", 1).isNull());
    EXPECT_TRUE(value.findProperty("ratio").isValid());
    EXPECT_FALSE(value.findProperty("Ratio").isValid());
}

// A document that adds a property gives its object a meta-object of its own;
// the type is still the one it was declared as.
TEST(QmlObjectBase, namesTheDeclaredTypeBeneathADocumentsProperties)
{
    registerTestTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import RuntimeBaseTest 1.0\nTestValue { property int extra: 1 }", QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    ASSERT_STRNE(object->metaObject()->className(), "QmlTestValue");
    EXPECT_EQ(QmlObject::objectTypeName(object.get()), QStringLiteral("TestValue"));
    EXPECT_EQ(object->property("objectType").toString(), QStringLiteral("TestValue"));
}

TEST(QmlObjectBase, convertsToJsonOnlyWithARuntimeText)
{
    QmlTestValue value;
    {
        LogCapture log;
        EXPECT_TRUE(value.json().isEmpty());
        EXPECT_TRUE(log.contains(QStringLiteral("Conversion to JSON is not supported for \"TestValue\"")))
            << log.text().toStdString();
    }
    value.m_json = QStringLiteral(R"({"a":1,"b":null})");
    const QVariantMap json = value.json();
    EXPECT_EQ(json.value("a").toInt(), 1);
    EXPECT_EQ(json.value("b").userType(), int(QMetaType::Nullptr));

    LogCapture log;
    value.setJson({ { "name", "n" }, { "token", "t0k3n" } });
    EXPECT_TRUE(log.contains(QStringLiteral("Assignment from JSON is not supported for"))) << log.text().toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("t0k3n")));
    EXPECT_EQ(value.name(), QString());
}

TEST(QmlObjectBase, mapsItsStoredWritableProperties)
{
    QmlTestValue value;
    value.setName(QStringLiteral("n"));
    EXPECT_EQ(value.propertiesToMap(),
        QVariantMap({ { "status", "LayerStatusInitialized" }, { "name", "n" }, { "ratio", 0.5 } }));

    // A value without a key is a null text; an unset text is left out.
    value.setStatus(static_cast<QmlEnums::LayerStatus>(7));
    value.setName(QString());
    const QVariantMap map = value.propertiesToMap();
    ASSERT_TRUE(map.contains("status"));
    EXPECT_TRUE(map.value("status").toString().isNull());
    EXPECT_FALSE(map.contains("name"));

    // variantMap takes every readable property with a value.
    const QVariantMap all = value.variantMap();
    EXPECT_EQ(all.value("fixed").toString(), QStringLiteral("fixed"));
    EXPECT_EQ(all.value("transient").toString(), QStringLiteral("transient"));
    EXPECT_EQ(all.value("objectType").toString(), QStringLiteral("TestValue"));
    EXPECT_FALSE(all.contains("objectName"));
}

TEST(QmlObjectBase, setsPropertiesFromAMapSilently)
{
    QmlTestValue value;
    LogCapture log;
    value.setPropertiesFromMap({ { "status", "LayerStatusErrored" }, { "name", "set" }, { "fixed", "changed" },
        { "transient", "x" }, { "unknown", 1 }, { "ratio", 2 } });
    EXPECT_EQ(value.status(), QmlEnums::LayerStatusErrored);
    EXPECT_EQ(value.name(), QStringLiteral("set"));
    EXPECT_EQ(value.fixed(), QStringLiteral("fixed"));
    EXPECT_EQ(value.ratio(), 2.0);
    EXPECT_TRUE(log.entries().isEmpty()) << log.text().toStdString();
}

TEST(QmlObjectBase, warnsOfNullValuesInDeclarationsAndAssignments)
{
    registerTestTypes();
    QQmlEngine engine;
    LogCapture log;
    QQmlComponent component(&engine);
    component.setData("import RuntimeBaseTest 1.0\nTestValue { child: null }", QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Null value declaration: objectType=TestValue propertyName=child")))
        << log.text().toStdString();
    EXPECT_FALSE(static_cast<QmlTestValue*>(object.get())->isDeclaring());

    log.clear();
    object->setProperty("child", QVariant::fromValue<QObject*>(nullptr));
    EXPECT_TRUE(log.contains(QStringLiteral("Null value assignment: objectType=TestValue propertyName=child")))
        << log.text().toStdString();
}

class ErrorKeeper : public QObject
{
public:
    void keep(QmlError* error) { error->setParent(this); }
};

// raiseError hands the error to its receivers; one that nobody keeps is
// freed, a C++ receiver that keeps it takes it over, a script owns it.
TEST(QmlObjectBase, raisesErrorsThatSomeoneOwns)
{
    QmlTestValue value;
    QPointer<QmlError> seen;
    int category = -1;
    QString description;
    auto connection = QObject::connect(&value, &QmlObject::error, [&](QmlError* error) {
        seen = error;
        category = error->category();
        description = error->description();
    });
    {
        LogCapture log;
        value.raiseError(QmlEnums::CategoryParameter, QStringLiteral("bad argument"));
        EXPECT_TRUE(log.contains(QStringLiteral("Category: 2 Description: \"bad argument\"")))
            << log.text().toStdString();
    }
    EXPECT_EQ(category, 2);
    EXPECT_EQ(description, QStringLiteral("bad argument"));
    EXPECT_FALSE(seen) << "an error nobody kept must not leak";

    QObject::disconnect(connection);
    ErrorKeeper keeper;
    QObject::connect(&value, &QmlObject::error, &keeper, &ErrorKeeper::keep);
    value.raiseError(QmlEnums::CategoryProperty, QStringLiteral("kept"));
    const QList<QmlError*> kept = keeper.findChildren<QmlError*>();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first()->description(), QStringLiteral("kept"));
}

TEST(QmlObjectBase, handsScriptsTheErrorsTheyReceive)
{
    registerTestTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQml 2.15
import RuntimeBaseTest 1.0
QtObject {
    property TestValue value: TestValue { onError: last = error }
    property RuntimeError last: null
})",
        QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto* value = object->property("value").value<QmlTestValue*>();
    ASSERT_TRUE(value);
    value->raiseError(QmlEnums::CategoryProperty, QStringLiteral("scripted"));
    QPointer<QmlError> last = object->property("last").value<QmlError*>();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->description(), QStringLiteral("scripted"));
    EXPECT_EQ(QQmlEngine::objectOwnership(last), QQmlEngine::JavaScriptOwnership);

    // Once the script lets go of it, the collector frees it.
    object->setProperty("last", QVariant::fromValue<QObject*>(nullptr));
    engine.collectGarbage();
    runDeferredDeletes();
    EXPECT_FALSE(last);
}

TEST(QmlObjectRegistry, keepsOneWrapperForSharedClassesOnly)
{
    QObject runtimeObject;
    QmlTestShared* shared = QmlObject::wrapperFor<QmlTestShared>(&runtimeObject, nullptr);
    ASSERT_TRUE(shared);
    EXPECT_EQ(QmlObject::wrapperFor<QmlTestShared>(&runtimeObject, nullptr), shared);
    EXPECT_EQ(QmlObject::wrapperOf(&runtimeObject), shared);
    EXPECT_EQ(QmlObject::hashedWrapperOf(&runtimeObject), shared);
    EXPECT_EQ(QQmlEngine::objectOwnership(shared), QQmlEngine::CppOwnership);

    std::unique_ptr<QmlTestValue> first(QmlObject::wrapperFor<QmlTestValue>(&runtimeObject, nullptr));
    std::unique_ptr<QmlTestValue> second(QmlObject::wrapperFor<QmlTestValue>(&runtimeObject, nullptr));
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(QQmlEngine::objectOwnership(first.get()), QQmlEngine::JavaScriptOwnership);
    EXPECT_EQ(QmlObject::wrapperFor<QmlTestValue>(nullptr, nullptr), nullptr);
    delete shared;
}

TEST(QmlObjectRegistry, deletesAWrapperOnTheTurnAfterItsRuntimeObjectGoes)
{
    auto* runtimeObject = new QObject;
    QPointer<QmlTestShared> wrapper = QmlObject::wrapperFor<QmlTestShared>(runtimeObject, nullptr);
    ASSERT_TRUE(wrapper);
    delete runtimeObject;
    EXPECT_TRUE(wrapper) << "deleted inside the runtime object's destruction";
    EXPECT_EQ(QmlObject::hashedWrapperOf(runtimeObject), nullptr);
    runDeferredDeletes();
    EXPECT_FALSE(wrapper);
}

// A shared wrapper deleted through its Qt parent (the layers of a destroyed
// map item) leaves no record behind: the next wrapperFor makes a new one.
TEST(QmlObjectRegistry, forgetsAWrapperDeletedThroughItsParent)
{
    QObject runtimeObject;
    auto* parent = new QObject;
    QmlTestShared* wrapper = QmlObject::wrapperFor<QmlTestShared>(&runtimeObject, parent);
    ASSERT_EQ(wrapper->parent(), parent);
    delete parent;
    EXPECT_EQ(QmlObject::wrapperOf(&runtimeObject), nullptr);
    EXPECT_EQ(QmlObject::hashedWrapperOf(&runtimeObject), nullptr);
    EXPECT_FALSE(runtimeObject.property("_QmlObject").isValid());

    std::unique_ptr<QmlTestShared> fresh(QmlObject::wrapperFor<QmlTestShared>(&runtimeObject, nullptr));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(QmlObject::wrapperOf(&runtimeObject), fresh.get());
}

TEST(QmlObjectRegistry, recordsADeclaredSharedWrapperOnItsOwnRuntimeObject)
{
    QmlTestShared declared;
    QObject* own = declared.rtObject();
    ASSERT_TRUE(own);
    EXPECT_EQ(QmlObject::wrapperOf(own), &declared);
    EXPECT_EQ(QmlObject::hashedWrapperOf(own), nullptr);
    EXPECT_EQ(QmlObject::wrapperFor<QmlTestShared>(own, nullptr), &declared);
    EXPECT_EQ(QQmlEngine::objectOwnership(&declared), QQmlEngine::CppOwnership);

    LogCapture log;
    QmlObject::setWrapperProperty(nullptr, &declared);
    EXPECT_TRUE(log.contains(QStringLiteral("Null rtObject value")));
}

} // namespace ObjectBaseTest
