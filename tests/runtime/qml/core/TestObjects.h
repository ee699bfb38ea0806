#pragma once

// Test-only runtime QML classes over the object base: a value class with
// properties of every kind the base's conversions treat apart, and a class
// that keeps one wrapper per runtime object.

#include "core/QmlEnums.h"
#include "core/QmlObject.h"
#include "plugin/QmlUtils.h"

#include <qqml.h>

#include <QPointer>

// Outside any namespace: the base names a type after its class name.
class QmlTestValue : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::LayerStatus status READ status WRITE setStatus)
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QString fixed READ fixed)
    Q_PROPERTY(QObject* child READ child WRITE setChild)
    Q_PROPERTY(double ratio READ ratio WRITE setRatio)
    Q_PROPERTY(QString transient READ transient WRITE setTransient STORED false)
    Q_PROPERTY(QString userPassword READ userPassword WRITE setUserPassword)

public:
    explicit QmlTestValue(QObject* rtObject = nullptr, QObject* parent = nullptr)
        : QmlObject(parent)
        , m_rtObject(rtObject)
    { }

    QObject* rtObject() override { return m_rtObject; }
    QString runtimeJsonText() const override { return m_json; }

    QmlEnums::LayerStatus status() const { return m_status; }
    void setStatus(QmlEnums::LayerStatus status) { m_status = status; }
    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QString fixed() const { return QStringLiteral("fixed"); }
    QObject* child() const { return m_child; }
    void setChild(QObject* child)
    {
        if (!child)
            warnNullValue("child");
        m_child = child;
    }
    double ratio() const { return m_ratio; }
    void setRatio(double ratio) { m_ratio = ratio; }
    QString transient() const { return QStringLiteral("transient"); }
    void setTransient(const QString&) { }
    QString userPassword() const { return m_password; }
    void setUserPassword(const QString& password) { m_password = password; }

    QString m_json;

private:
    QPointer<QObject> m_rtObject;
    QmlEnums::LayerStatus m_status = QmlEnums::LayerStatusInitialized;
    QString m_name;
    QPointer<QObject> m_child;
    double m_ratio = 0.5;
    QString m_password;
};

class QmlTestShared : public QmlObject
{
    Q_OBJECT

public:
    static constexpr bool sharedWrapperClass = true;

    explicit QmlTestShared(QObject* rtObject = nullptr, QObject* parent = nullptr)
        : QmlObject(parent, true)
        , m_rtObject(rtObject)
    {
        // Declared in QML, it makes its own runtime object.
        if (!m_rtObject) {
            m_rtObject = new QObject(this);
            attachRtObject(m_rtObject);
        }
    }

    QObject* rtObject() override { return m_rtObject; }

private:
    QPointer<QObject> m_rtObject;
};

namespace TestObjects {

// The module's registrations in this process (no plugin is loaded), with the
// test classes beside them, once.
inline void registerRuntimeModule()
{
    static const bool registered = [] {
        QmlUtils::registerTypes("Terrix.Velkit.Runtime");
        qmlRegisterType<QmlTestValue>("Terrix.Velkit.Runtime", 1, 0, "TestValueObject");
        qmlRegisterType<QmlTestShared>("Terrix.Velkit.Runtime", 1, 0, "TestSharedObject");
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace TestObjects
