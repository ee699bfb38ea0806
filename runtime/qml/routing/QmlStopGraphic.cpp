/*
 * Gives scripts access to a route stop that is at the same time the graphic the base class wraps.
 * Both constructors end in watchStop(), which clears the pointer when the stop is destroyed; from
 * then on reads give defaults and writes do nothing. Writes go straight to the stop and then
 * signal, without comparing old and new values. JSON replaces several values at once, so it
 * signals for all of them together.
 */
#include "routing/QmlStopGraphic.h"

#include "core/QmlJsonUtility.h"
#include "symbology/QmlSymbolJson.h"

#include "routing/StopGraphic.h"

#include <QQmlEngine>

using VexaRuntimeQt::StopGraphic;

namespace {

// Decimal 64-bit text; anything else is 0, as the time windows take it.
qint64 decimalValue(const QString& text)
{
    // Text that isn't a whole decimal number or doesn't fit 64 bits clears ok: "90000" gives
    // 90000, while "12.5" and "0x10" give 0.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

} // namespace

// The stop is created while the base is being initialized, before this object can act as a parent,
// so it starts without one and is adopted in the body. Its pointer is then read back from the
// base, which keeps both on the same object.
QmlStopGraphic::QmlStopGraphic(QObject* parent)
    : QmlGraphic(static_cast<QObject*>(new StopGraphic(VexaRuntimeQt::Geometry(), nullptr)), parent)
    , m_stop(qobject_cast<StopGraphic*>(rtGraphic()))
{
    m_stop->setParent(this);
    attachRtObject(m_stop);
    watchStop();
}

QmlStopGraphic::QmlStopGraphic(QObject* rtObject, QObject* parent)
    : QmlGraphic(rtObject, parent)
    , m_stop(qobject_cast<StopGraphic*>(rtObject))
{
    // If rtObject is not a StopGraphic, the cast leaves m_stop null and there is nothing to watch.
    watchStop();
}

QmlStopGraphic::~QmlStopGraphic()
{
    // The handler writes to members of this class, so it must be cut off before they go; a stop
    // destroyed during the base destructors would otherwise reach them.
    disconnect(m_stopDestroyed);
}

void QmlStopGraphic::watchStop()
{
    if (!m_stop)
        return;
    m_stopDestroyed = connect(
        m_stop, &QObject::destroyed, this,
        [this] {
            // Runs inside the stop's own destruction because the connection is direct; a queued
            // call would come only at a later pass of the event loop.
            m_stop = nullptr;
            disconnect(m_stopDestroyed);
        },
        Qt::DirectConnection);
}

void QmlStopGraphic::setJson(const QVariantMap& json)
{
    if (!m_stop)
        return;
    // The text is read with the stop's present spatial reference, after the symbol colors have
    // been normalized.
    m_stop->setJson(QmlJsonUtility::toJsonString(normalizeSymbolColors(json)), m_stop->spatialReference(), QString());
    // On true, the id, draw order and layer signals are left out and objectChanged is sent as
    // well; on false, emitAllChanged() sends those three but not objectChanged.
    if (updateInLayer()) {
        emit nameChanged();
        emit routeNameChanged();
        emit sequenceChanged();
        emit timeWindowStartChanged();
        emit timeWindowEndChanged();
        emit geometryChanged();
        emit symbolChanged();
        emit attributesChanged();
        emit objectChanged();
        return;
    }
    emitAllChanged();
}

void QmlStopGraphic::emitAllChanged()
{
    emit uniqueIdChanged();
    emit geometryChanged();
    emit symbolChanged();
    emit attributesChanged();
    emit drawOrderChanged();
    emit layerChanged();
    emit nameChanged();
    emit routeNameChanged();
    emit sequenceChanged();
    emit timeWindowStartChanged();
    emit timeWindowEndChanged();
}

QString QmlStopGraphic::name() const
{
    return m_stop ? m_stop->name() : QString();
}

void QmlStopGraphic::setName(const QString& name)
{
    if (!m_stop)
        return;
    m_stop->setName(name);
    emit nameChanged();
}

QString QmlStopGraphic::routeName() const
{
    return m_stop ? m_stop->routeName() : QString();
}

void QmlStopGraphic::setRouteName(const QString& routeName)
{
    if (!m_stop)
        return;
    m_stop->setRouteName(routeName);
    emit routeNameChanged();
}

int QmlStopGraphic::sequence() const
{
    return m_stop ? m_stop->sequence() : 0;
}

void QmlStopGraphic::setSequence(int sequence)
{
    if (!m_stop)
        return;
    m_stop->setSequence(sequence);
    emit sequenceChanged();
}

QString QmlStopGraphic::timeWindowStart() const
{
    // A living stop always gives digits, "0" included, so empty text means that the stop is gone.
    return m_stop ? QString::number(m_stop->timeWindowStart()) : QString();
}

void QmlStopGraphic::setTimeWindowStart(const QString& start)
{
    if (!m_stop)
        return;
    // Unreadable text is not refused: writing "soon" stores 0 and still signals.
    m_stop->setTimeWindowStart(decimalValue(start));
    emit timeWindowStartChanged();
}

QString QmlStopGraphic::timeWindowEnd() const
{
    return m_stop ? QString::number(m_stop->timeWindowEnd()) : QString();
}

void QmlStopGraphic::setTimeWindowEnd(const QString& end)
{
    if (!m_stop)
        return;
    m_stop->setTimeWindowEnd(decimalValue(end));
    emit timeWindowEndChanged();
}

QmlGraphic* QmlStopGraphic::clone() const
{
    if (!m_stop)
        return nullptr;
    StopGraphic* copy = m_stop->clone(nullptr);
    auto* wrapper = QmlObject::newWrapper<QmlStopGraphic>(copy, nullptr);
    // The constructor for an existing stop doesn't take ownership, so the copy is parented here;
    // when the script engine collects the wrapper, the copy goes with it.
    copy->setParent(wrapper);
    // As a graphic's clone: nobody else holds it until it joins a layer or
    // an input, which take its stop over.
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}
