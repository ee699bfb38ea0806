/*
 * Presents a query result to scripts through a shared pointer and passes a share on to the
 * iterators it wraps. The simple properties read straight from the result and become empty text, 0
 * or null without one. The field list works through two static callbacks, which fill the cache
 * before they read it.
 */
#include "features/QmlFeatureResult.h"

#include "features/QmlFeatureIterator.h"
#include "features/QmlFeatureIteratorFactory.h"
#include "features/QmlField.h"

#include "data/FeatureResult.h"

#include <QQmlEngine>

using VexaRuntimeQt::FeatureResult;
using VexaRuntimeQt::Field;

QmlFeatureResult::QmlFeatureResult(QObject* parent)
    : QmlFeatureResult(std::make_shared<FeatureResult>(), parent)
{ }

QmlFeatureResult::QmlFeatureResult(std::shared_ptr<FeatureResult> result, QObject* parent)
    : QmlObject(parent)
    , m_result(std::move(result))
{ }

QmlFeatureResult::~QmlFeatureResult() = default;

QObject* QmlFeatureResult::rtObject()
{
    return m_result.get();
}

const QObject* QmlFeatureResult::rtObject() const
{
    return m_result.get();
}

QmlEnums::FeatureResultType QmlFeatureResult::featureResultType() const
{
    return static_cast<QmlEnums::FeatureResultType>(m_result ? m_result->featureResultType() : 0);
}

QString QmlFeatureResult::objectIdFieldName() const
{
    return m_result ? m_result->objectIdFieldName() : QString();
}

QString QmlFeatureResult::displayFieldName() const
{
    return m_result ? m_result->displayFieldName() : QString();
}

QString QmlFeatureResult::featureCount() const
{
    return QString::number(m_result ? m_result->featureCount() : 0);
}

QmlFeatureIterator* QmlFeatureResult::iterator() const
{
    if (!m_result)
        return nullptr;
    // The result goes along as the owner. The position lies in the public iterator, so a second
    // read of this property continues where the first wrapper stands instead of starting over.
    return QmlFeatureIteratorFactory::wrapIterator(m_result->iterator(), nullptr, m_result);
}

QQmlListProperty<QmlField> QmlFeatureResult::fields()
{
    return QQmlListProperty<QmlField>(this, this, &QmlFeatureResult::fieldCount, &QmlFeatureResult::fieldAt);
}

void QmlFeatureResult::fillFields()
{
    // An empty cache counts as unread, so a result that had no fields is asked again on the next
    // read.
    if (m_fields.isEmpty() && m_result)
        m_fields = m_result->fields();
}

int QmlFeatureResult::fieldCount(QQmlListProperty<QmlField>* list)
{
    // The data pointer is the second "this" given to the list in fields().
    auto* self = static_cast<QmlFeatureResult*>(list->data);
    self->fillFields();
    return self->m_fields.size();
}

QmlField* QmlFeatureResult::fieldAt(QQmlListProperty<QmlField>* list, int index)
{
    auto* self = static_cast<QmlFeatureResult*>(list->data);
    self->fillFields();
    // With 3 fields, index 3 or -1 gives a wrapper of a default Field, not null.
    const Field field = index >= 0 && index < self->m_fields.size() ? self->m_fields.at(index) : Field();
    auto* wrapper = new QmlField(field, nullptr);
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

#include "moc_QmlFeatureResult.cpp"
