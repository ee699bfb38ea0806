#pragma once

#include "core/QmlEnums.h"

#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantMap>

class QmlError;

// The base of every runtime QML type: JSON and property-map conversions, a
// text form, the type name for messages, errors as QmlError objects, warnings
// for null values, and the process-wide registry that keeps one wrapper per
// runtime object for the classes with a stable identity (layers, graphics,
// geodatabase feature tables).
//
// A wrapper class T has a constructor T(QObject* rtObject, QObject* parent)
// for runtime objects handed out by the runtime; a class that keeps one
// wrapper per runtime object passes true as the base's second constructor
// argument and declares sharedWrapperClass true.
class QmlObject : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString objectType READ objectType CONSTANT)

public:
    static constexpr bool sharedWrapperClass = false;

    explicit QmlObject(QObject* parent = nullptr);
    QmlObject(QObject* parent, bool sharedWrapper);
    ~QmlObject() override;

    Q_INVOKABLE virtual QString toText() const;
    virtual QString runtimeJsonText() const;
    virtual QVariantMap json() const;
    virtual void setJson(const QVariantMap& json);
    virtual QVariantMap propertiesToMap() const;
    virtual void setPropertiesFromMap(const QVariantMap& map);
    virtual QVariantMap variantMap() const;
    virtual QObject* rtObject();
    virtual const QObject* rtObject() const;
    virtual void warnNullValue(const char* propertyName) const;

    Q_INVOKABLE void dump();

    QString objectType() const { return objectTypeName(this); }
    bool isSharedWrapper() const { return m_sharedWrapper; }
    bool isDeclaring() const { return m_declaring; }

    void raiseError(QmlEnums::Category category, const QString& description);

    // The class name without a leading "Qml"; empty for null.
    static QString objectTypeName(const QObject* object);
    QMetaProperty findProperty(const char* name) const;
    // Null when the meta-object has no enumeration of that name.
    QString enumValueKey(const char* enumName, int value) const;

    // The registry.
    static void setWrapperProperty(QObject* rtObject, QmlObject* wrapper);
    static void addToWrapperHash(QObject* rtObject, QObject* wrapper);
    // Null when none is recorded or the recorded one is on its way out.
    static QmlObject* wrapperOf(QObject* rtObject);
    // The registered wrapper of a runtime object in the hash, or null.
    static QObject* hashedWrapperOf(QObject* rtObject);

    template <typename T>
    static T* wrapperFor(QObject* rtObject, QObject* parent);
    template <typename T>
    static T* newWrapper(QObject* rtObject, QObject* parent);

    void classBegin() override;
    void componentComplete() override;

signals:
    void objectChanged();
    void error(QmlError* error);

protected slots:
    void deleteFromWrapperHash(QObject* rtObject);

protected:
    void attachRtObject(QObject* rtObject);

private:
    static void registerSharedWrapper(QObject* rtObject, QmlObject* wrapper);
    // The wrapper recorded on the runtime object, whatever its state.
    static QmlObject* recordedWrapperOf(QObject* rtObject);

    bool m_declaring = false;
    const bool m_sharedWrapper = false;
    // The runtime object this wrapper is recorded on, so that its record
    // goes when the wrapper does.
    QPointer<QObject> m_recordedOn;
};

template <typename T>
T* QmlObject::wrapperFor(QObject* rtObject, QObject* parent)
{
    if (!rtObject)
        return nullptr;
    if (T::sharedWrapperClass) {
        if (T* existing = qobject_cast<T*>(wrapperOf(rtObject))) {
            QQmlEngine::setObjectOwnership(existing, QQmlEngine::CppOwnership);
            return existing;
        }
        return newWrapper<T>(rtObject, parent);
    }
    T* wrapper = new T(rtObject, parent);
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

template <typename T>
T* QmlObject::newWrapper(QObject* rtObject, QObject* parent)
{
    if (!rtObject)
        return nullptr;
    T* wrapper = new T(rtObject, parent);
    if (T::sharedWrapperClass)
        registerSharedWrapper(rtObject, wrapper);
    else
        QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}
