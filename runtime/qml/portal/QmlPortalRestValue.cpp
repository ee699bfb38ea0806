/*
 * Gives script generic access to a JSON-like value as a map, as text or by key. Each operation
 * goes through the virtual restValue(), so it works on a subclass's typed value, on this object's
 * own m_value, or, for an object made by item(), on a view looked up in its source.
 */
#include "portal/QmlPortalRestValue.h"

#include "geometry/QmlScriptOwned.h"

QmlPortalRestValue::QmlPortalRestValue(QObject* parent)
    : QmlObject(parent)
{ }

QmlPortalRestValue::QmlPortalRestValue(QmlPortalRestValue* source, const QString& key)
    : QmlObject(nullptr)
    , m_isItem(true)
    , m_source(source)
    , m_key(key)
{ }

QmlPortalRestValue::~QmlPortalRestValue() = default;

VexaRuntimeQt::PortalRestValue& QmlPortalRestValue::itemView() const
{
    if (!m_source) {
        // The source is gone: an empty value of its own, written nowhere.
        m_value = VexaRuntimeQt::PortalRestValue();
        return m_value;
    }
    // Looked up afresh on each access, so nested items resolve from the root: for
    // item("a").item("b"), "a" is found first, then "b" in it. The next access overwrites m_value,
    // so do not hold the returned reference.
    m_value = m_source->restValue().item(m_key);
    return m_value;
}

VexaRuntimeQt::PortalRestValue& QmlPortalRestValue::restValue()
{
    return m_isItem ? itemView() : m_value;
}

const VexaRuntimeQt::PortalRestValue& QmlPortalRestValue::restValue() const
{
    return m_isItem ? itemView() : m_value;
}

QVariantMap QmlPortalRestValue::json() const
{
    return restValue().toMap();
}

void QmlPortalRestValue::setJson(const QVariantMap& json)
{
    restValue().setMap(json);
    emitValueChanged();
}

QString QmlPortalRestValue::runtimeJsonText() const
{
    return restValue().toJson();
}

bool QmlPortalRestValue::isEmpty() const
{
    return restValue().isEmpty();
}

QString QmlPortalRestValue::toStringValue() const
{
    return restValue().toString();
}

void QmlPortalRestValue::setToString(const QString& text)
{
    restValue().setString(text);
    emitValueChanged();
}

void QmlPortalRestValue::clear()
{
    restValue().clear();
    emitValueChanged();
}

QmlPortalRestValue* QmlPortalRestValue::item(const QString& key)
{
    return qmlScriptOwned(new QmlPortalRestValue(this, key));
}

void QmlPortalRestValue::emitValueChanged()
{
    emit isEmptyChanged();
    emit toStringChanged();
    emit jsonChanged();
}
