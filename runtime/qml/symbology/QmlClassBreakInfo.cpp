/*
 * Implements the writes and conversions of a class break that lives by value inside its wrapper.
 * The number and text setters return early on an equal value, so that bindings are not run again
 * for nothing. A JSON or symbol write signals without comparing.
 */
#include "symbology/QmlClassBreakInfo.h"

#include "core/QmlBoundary.h"
#include "core/QmlJsonUtility.h"
#include "core/QmlLogging.h"
#include "symbology/QmlSymbolFactory.h"

QmlClassBreakInfo::QmlClassBreakInfo(QObject* parent)
    : QmlObject(parent)
{ }

QmlClassBreakInfo::QmlClassBreakInfo(const VexaRuntimeQt::ClassBreakInfo& info, QObject* parent)
    : QmlObject(parent)
    , m_info(info)
{ }

QString QmlClassBreakInfo::runtimeJsonText() const
{
    return QmlBoundary::guarded(this, Q_FUNC_INFO, [&] { return m_info.toJson(); }, QmlBoundary::Report::Warning);
}

void QmlClassBreakInfo::setJson(const QVariantMap& json)
{
    // Taken before parsing and passed along as the minimum to fall back on: with a minimum of 10,
    // JSON that names only a maximum leaves 10 in place.
    const double minimum = m_info.minValue();
    m_info.fromJson(QmlJsonUtility::toJsonString(json), minimum);
    emit minimumChanged();
    emit maximumChanged();
    emit labelChanged();
    emit descriptionChanged();
    emit symbolChanged();
}

void QmlClassBreakInfo::setMinimum(double minimum)
{
    // The comparison is exact: 5 over 5 is silent, but NaN over NaN counts as a change, since NaN
    // never equals itself.
    if (minimum == this->minimum())
        return;
    m_info.setMinValue(minimum);
    emit minimumChanged();
}

void QmlClassBreakInfo::setMaximum(double maximum)
{
    if (maximum == this->maximum())
        return;
    m_info.setMaxValue(maximum);
    emit maximumChanged();
}

void QmlClassBreakInfo::setLabel(const QString& label)
{
    if (label == this->label())
        return;
    m_info.setLabel(label);
    emit labelChanged();
}

void QmlClassBreakInfo::setDescription(const QString& description)
{
    if (description == this->description())
        return;
    m_info.setDescription(description);
    emit descriptionChanged();
}

QmlSymbol* QmlClassBreakInfo::symbol() const
{
    return QmlSymbolFactory::create(m_info.symbol(), nullptr);
}

void QmlClassBreakInfo::setSymbol(QmlSymbol* symbol)
{
    // The runtime value has no null symbol to take, so a default-constructed one stands for none.
    m_info.setSymbol(symbol ? symbol->rtSymbol() : VexaRuntimeQt::Symbol());
    qCDebug(qmlFeatureCategory) << Q_FUNC_INFO << m_info.symbol().toJson();
    emit symbolChanged();
}
