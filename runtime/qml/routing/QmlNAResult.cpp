/*
 * Serves the barriers and messages that solve results share, reached through naResult(), which
 * derived classes supply. Barrier getters wrap anew at each read, while messages are kept in
 * m_messages.
 */
#include "routing/QmlNAResult.h"

#include "features/QmlFeatureSet.h"
#include "routing/QmlNAMessage.h"
#include "routing/QmlValueListProperty.h"

#include "features/FeatureSet.h"
#include "routing/NAResult.h"

#include <QQmlEngine>

QmlNAResult::QmlNAResult(QObject* parent)
    : QmlObject(parent)
{ }

QmlNAResult::~QmlNAResult() = default;

QmlFeatureSet* QmlNAResult::wrapFeatureSet(VexaRuntimeQt::FeatureSet* set)
{
    if (!set)
        return nullptr;
    auto* wrapper = new QmlFeatureSet(set, nullptr);
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

QmlFeatureSet* QmlNAResult::barriers() const
{
    // A missing result and a result without this set both end as null for the script.
    return naResult() ? wrapFeatureSet(naResult()->barriers()) : nullptr;
}

QmlFeatureSet* QmlNAResult::pointBarriers() const
{
    return naResult() ? wrapFeatureSet(naResult()->pointBarriers()) : nullptr;
}

QmlFeatureSet* QmlNAResult::polylineBarriers() const
{
    return naResult() ? wrapFeatureSet(naResult()->polylineBarriers()) : nullptr;
}

QmlFeatureSet* QmlNAResult::polygonBarriers() const
{
    return naResult() ? wrapFeatureSet(naResult()->polygonBarriers()) : nullptr;
}

QQmlListProperty<QmlNAMessage> QmlNAResult::messages()
{
    // Messages are kept from the first read that finds some; an empty list is asked for again.
    if (m_messages.isEmpty() && naResult())
        m_messages = naResult()->messages();
    // The property points into m_messages, so the list has to be a member and not a local.
    return QmlValueListProperty<QmlNAMessage, VexaRuntimeQt::NAMessage>::make(this, &m_messages);
}
