/*
 * Gives QML two read-only lists over one shared edit report, one for features and one for
 * attachments. A list property carries this object and two static callbacks; when a script asks
 * for a length or an element, the callback casts list->object back and goes through featureErrors
 * or attachmentErrors, which copy the list from the report at first need. Length and element come
 * from the same copy, so an index below a length already read stays in range.
 */
#include "geodatabase/QmlGeodatabaseFeatureTableEditErrors.h"

#include "geodatabase/QmlGeodatabaseEditError.h"
#include "geometry/QmlScriptOwned.h"

#include "data/GeodatabaseFeatureTableEditErrors.h"

using VexaRuntimeQt::GeodatabaseEditError;

namespace {

// Wraps a copy of one entry in a new object at each call, so reading the same index twice gives
// two objects. An index outside the list, such as 2 in a list of two, gives a default-made error
// instead of null.
QmlGeodatabaseEditError* errorAt(const QList<GeodatabaseEditError>& errors, int index)
{
    const GeodatabaseEditError error = index >= 0 && index < errors.size() ? errors.at(index) : GeodatabaseEditError();
    return qmlScriptOwned(new QmlGeodatabaseEditError(error, nullptr));
}

} // namespace

QmlGeodatabaseFeatureTableEditErrors::QmlGeodatabaseFeatureTableEditErrors(QObject* parent)
    : QmlGeodatabaseFeatureTableEditErrors(std::make_shared<VexaRuntimeQt::GeodatabaseFeatureTableEditErrors>(), parent)
{ }

QmlGeodatabaseFeatureTableEditErrors::QmlGeodatabaseFeatureTableEditErrors(
    std::shared_ptr<VexaRuntimeQt::GeodatabaseFeatureTableEditErrors> errors, QObject* parent)
    : QmlObject(parent)
    , m_errors(std::move(errors))
{ }

QmlGeodatabaseFeatureTableEditErrors::~QmlGeodatabaseFeatureTableEditErrors() = default;

QQmlListProperty<QmlGeodatabaseEditError> QmlGeodatabaseFeatureTableEditErrors::featureEditErrors()
{
    return QQmlListProperty<QmlGeodatabaseEditError>(this, nullptr, &featureCount, &featureAt);
}

QQmlListProperty<QmlGeodatabaseEditError> QmlGeodatabaseFeatureTableEditErrors::attachmentEditErrors()
{
    return QQmlListProperty<QmlGeodatabaseEditError>(this, nullptr, &attachmentCount, &attachmentAt);
}

const QList<GeodatabaseEditError>& QmlGeodatabaseFeatureTableEditErrors::featureErrors()
{
    // An empty copy counts as not yet read, so a report without entries is asked again at each
    // call; once entries have arrived the copy stays.
    if (m_featureErrors.isEmpty() && m_errors)
        m_featureErrors = m_errors->featureEditErrors();
    return m_featureErrors;
}

const QList<GeodatabaseEditError>& QmlGeodatabaseFeatureTableEditErrors::attachmentErrors()
{
    if (m_attachmentErrors.isEmpty() && m_errors)
        m_attachmentErrors = m_errors->attachmentEditErrors();
    return m_attachmentErrors;
}

int QmlGeodatabaseFeatureTableEditErrors::featureCount(QQmlListProperty<QmlGeodatabaseEditError>* list)
{
    return static_cast<QmlGeodatabaseFeatureTableEditErrors*>(list->object)->featureErrors().size();
}

QmlGeodatabaseEditError* QmlGeodatabaseFeatureTableEditErrors::featureAt(
    QQmlListProperty<QmlGeodatabaseEditError>* list, int index)
{
    return errorAt(static_cast<QmlGeodatabaseFeatureTableEditErrors*>(list->object)->featureErrors(), index);
}

int QmlGeodatabaseFeatureTableEditErrors::attachmentCount(QQmlListProperty<QmlGeodatabaseEditError>* list)
{
    return static_cast<QmlGeodatabaseFeatureTableEditErrors*>(list->object)->attachmentErrors().size();
}

QmlGeodatabaseEditError* QmlGeodatabaseFeatureTableEditErrors::attachmentAt(
    QQmlListProperty<QmlGeodatabaseEditError>* list, int index)
{
    return errorAt(static_cast<QmlGeodatabaseFeatureTableEditErrors*>(list->object)->attachmentErrors(), index);
}

#include "moc_QmlGeodatabaseFeatureTableEditErrors.cpp"
