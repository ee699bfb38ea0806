#pragma once

#include "core/QmlObject.h"

#include "data/GeodatabaseEditError.h"

#include <QList>
#include <QQmlListProperty>

#include <memory>

class QmlGeodatabaseEditError;

namespace VexaRuntimeQt {
class GeodatabaseFeatureTableEditErrors;
} // namespace VexaRuntimeQt

// The feature and attachment edit errors of one synchronisation. It shares
// the public object with every other holder; each list is read from it once.
// It has no JSON form: reading or assigning json warns, as for any type
// without one, rather than ignoring an assignment silently.
class QmlGeodatabaseFeatureTableEditErrors : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QmlGeodatabaseEditError> featureEditErrors READ featureEditErrors CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlGeodatabaseEditError> attachmentEditErrors READ attachmentEditErrors CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlGeodatabaseFeatureTableEditErrors(QObject* parent = nullptr);
    QmlGeodatabaseFeatureTableEditErrors(
        std::shared_ptr<VexaRuntimeQt::GeodatabaseFeatureTableEditErrors> errors, QObject* parent);
    ~QmlGeodatabaseFeatureTableEditErrors() override;

    QQmlListProperty<QmlGeodatabaseEditError> featureEditErrors();
    QQmlListProperty<QmlGeodatabaseEditError> attachmentEditErrors();

private:
    static int featureCount(QQmlListProperty<QmlGeodatabaseEditError>* list);
    static QmlGeodatabaseEditError* featureAt(QQmlListProperty<QmlGeodatabaseEditError>* list, int index);
    static int attachmentCount(QQmlListProperty<QmlGeodatabaseEditError>* list);
    static QmlGeodatabaseEditError* attachmentAt(QQmlListProperty<QmlGeodatabaseEditError>* list, int index);
    const QList<VexaRuntimeQt::GeodatabaseEditError>& featureErrors();
    const QList<VexaRuntimeQt::GeodatabaseEditError>& attachmentErrors();

    std::shared_ptr<VexaRuntimeQt::GeodatabaseFeatureTableEditErrors> m_errors;
    QList<VexaRuntimeQt::GeodatabaseEditError> m_featureErrors;
    QList<VexaRuntimeQt::GeodatabaseEditError> m_attachmentErrors;
};
