#include "core/QmlObject.h"

#include "core/QmlError.h"
#include "core/QmlJsonUtility.h"
#include "core/QmlLogRedaction.h"
#include "core/QmlLogging.h"
#include "core/QmlUtility.h"
#include "vocabulary/process_locks.h"

#include <QHash>
#include <QJSEngine>
#include <QMetaEnum>
#include <cstring>
#include <private/qqmldata_p.h>

namespace {

const char* const kWrapperProperty = "_QmlObject";

// Runtime object -> its one wrapper. Never destroyed: wrappers deleted while
// the process exits still take their entries out.
QHash<QObject*, QPointer<QObject>>& wrapperHash()
{
    static auto& hash = *new QHash<QObject*, QPointer<QObject>>;
    return hash;
}

} // namespace

QmlObject::QmlObject(QObject* parent)
    : QmlObject(parent, false)
{ }

QmlObject::QmlObject(QObject* parent, bool sharedWrapper)
    : QObject(parent)
    , m_sharedWrapper(sharedWrapper)
{ }

// A wrapper deleted through its Qt parent (the layers of a destroyed map
// item) takes its record and its hash entry with it, so the next wrapperFor
// of the same runtime object makes a new wrapper instead of handing out a
// dead one.
QmlObject::~QmlObject()
{
    if (!m_recordedOn)
        return;
    QObject* rtObject = m_recordedOn.data();
    {
        QMutexLocker locker(&VexaRuntimeQt::qml_wrapper_registry_lock());
        auto& hash = wrapperHash();
        const auto entry = hash.constFind(rtObject);
        if (entry != hash.constEnd() && entry.value() == this)
            hash.erase(entry);
    }
    if (recordedWrapperOf(rtObject) == this)
        rtObject->setProperty(kWrapperProperty, QVariant());
}

QString QmlObject::toText() const
{
    return QStringLiteral("Runtime Object=%1").arg(QLatin1String(metaObject()->className()));
}

QString QmlObject::runtimeJsonText() const
{
    return {};
}

QVariantMap QmlObject::json() const
{
    const QString text = runtimeJsonText();
    if (text.isEmpty()) {
        qCWarning(qmlCoreCategory) << Q_FUNC_INFO << "Conversion to JSON is not supported for" << objectType();
        return {};
    }
    return QmlJsonUtility::toVariantMap(text);
}

void QmlObject::setJson(const QVariantMap& json)
{
    qCWarning(qmlCoreCategory) << Q_FUNC_INFO << "Assignment from JSON is not supported for" << objectType()
                               << QmlLogRedaction::redacted(json);
}

QVariantMap QmlObject::propertiesToMap() const
{
    return QmlUtility::propertyValues(this, [this](const QMetaProperty& property) {
        return property.isWritable() && property.isScriptable(this) && property.isDesignable(this)
            && property.isStored(this);
    });
}

void QmlObject::setPropertiesFromMap(const QVariantMap& map)
{
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const QMetaProperty property = findProperty(it.key().toUtf8().constData());
        if (property.isValid() && property.isReadable() && property.isWritable() && property.isScriptable(this)
            && property.isStored(this))
            property.write(this, it.value());
    }
}

QVariantMap QmlObject::variantMap() const
{
    return QmlUtility::propertiesMap(this);
}

QObject* QmlObject::rtObject()
{
    return nullptr;
}

const QObject* QmlObject::rtObject() const
{
    return nullptr;
}

void QmlObject::warnNullValue(const char* propertyName) const
{
    qCWarning(qmlCoreCategory).nospace().noquote()
        << Q_FUNC_INFO << " Null value " << (m_declaring ? "declaration" : "assignment")
        << ": objectType=" << objectType() << " propertyName=" << propertyName;
}

void QmlObject::dump()
{
    QmlUtility::dump(this);
}

// Scripts own the error they receive; one that no script wrapped and no C++
// receiver took over (by giving it a parent or C++ ownership) is freed here.
void QmlObject::raiseError(QmlEnums::Category category, const QString& description)
{
    qCWarning(qmlCoreCategory) << Q_FUNC_INFO << metaObject()->className() << "Category:" << int(category)
                               << "Description:" << description;
    QPointer<QmlError> raised = new QmlError(category, description, nullptr);
    QQmlEngine::setObjectOwnership(raised, QQmlEngine::JavaScriptOwnership);
    emit error(raised);
    if (raised && !raised->parent() && !qjsEngine(raised)
        && QQmlEngine::objectOwnership(raised) == QQmlEngine::JavaScriptOwnership)
        delete raised.data();
}

QString QmlObject::objectTypeName(const QObject* object)
{
    if (!object)
        return {};
    // A document that adds properties to a type (a Map with aliases) gives
    // its objects a meta-object of its own, "QmlMap_QML_12"; the type's name
    // is that of the C++ class it derives from.
    const QMetaObject* meta = object->metaObject();
    while (meta->superClass() && std::strstr(meta->className(), "_QML_"))
        meta = meta->superClass();
    const QString name = QLatin1String(meta->className());
    return name.startsWith(QLatin1String("Qml")) ? name.mid(3) : name;
}

QMetaProperty QmlObject::findProperty(const char* name) const
{
    const QMetaObject* meta = metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        if (qstrcmp(meta->property(i).name(), name) == 0)
            return meta->property(i);
    }
    return {};
}

QString QmlObject::enumValueKey(const char* enumName, int value) const
{
    const QMetaObject* meta = metaObject();
    const int index = meta->indexOfEnumerator(enumName);
    if (index < 0)
        return {};
    return QString::fromLatin1(meta->enumerator(index).valueToKey(value));
}

void QmlObject::setWrapperProperty(QObject* rtObject, QmlObject* wrapper)
{
    if (!rtObject) {
        qCWarning(qmlCoreCategory) << Q_FUNC_INFO << "Null rtObject value";
        return;
    }
    rtObject->setProperty(kWrapperProperty, QVariant::fromValue(QPointer<QmlObject>(wrapper)));
    if (wrapper)
        wrapper->m_recordedOn = rtObject;
}

void QmlObject::addToWrapperHash(QObject* rtObject, QObject* wrapper)
{
    QMutexLocker locker(&VexaRuntimeQt::qml_wrapper_registry_lock());
    wrapperHash().insert(rtObject, wrapper);
}

QmlObject* QmlObject::recordedWrapperOf(QObject* rtObject)
{
    if (!rtObject)
        return nullptr;
    const QVariant value = rtObject->property(kWrapperProperty);
    if (value.canConvert<QPointer<QmlObject>>())
        return value.value<QPointer<QmlObject>>().data();
    return qobject_cast<QmlObject*>(value.value<QObject*>());
}

// A script-owned wrapper the collector let go of is deleted later, from the
// event loop, and reaches scripts as null until then: handed out again, it
// would make a live runtime object look absent. It is no wrapper any more.
QmlObject* QmlObject::wrapperOf(QObject* rtObject)
{
    QmlObject* wrapper = recordedWrapperOf(rtObject);
    return wrapper && !QQmlData::wasDeleted(wrapper) ? wrapper : nullptr;
}

QObject* QmlObject::hashedWrapperOf(QObject* rtObject)
{
    QMutexLocker locker(&VexaRuntimeQt::qml_wrapper_registry_lock());
    return wrapperHash().value(rtObject).data();
}

void QmlObject::classBegin()
{
    m_declaring = true;
}

void QmlObject::componentComplete()
{
    m_declaring = false;
}

void QmlObject::deleteFromWrapperHash(QObject* rtObject)
{
    QPointer<QObject> wrapper;
    {
        QMutexLocker locker(&VexaRuntimeQt::qml_wrapper_registry_lock());
        wrapper = wrapperHash().take(rtObject);
    }
    if (wrapper)
        wrapper->deleteLater();
}

// Only the record: marking the ownership here, in the declaring
// constructor, would make QML data that a QML-created object's creator
// replaces with its own right after, leaking the first. A declared wrapper
// is marked owned outside the script engine when wrapperFor hands it out.
void QmlObject::attachRtObject(QObject* rtObject)
{
    if (!m_sharedWrapper)
        return;
    setWrapperProperty(rtObject, this);
}

void QmlObject::registerSharedWrapper(QObject* rtObject, QmlObject* wrapper)
{
    setWrapperProperty(rtObject, wrapper);
    addToWrapperHash(rtObject, wrapper);
    connect(rtObject, &QObject::destroyed, wrapper, &QmlObject::deleteFromWrapperHash);
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::CppOwnership);
}
