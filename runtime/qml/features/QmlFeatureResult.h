#pragma once

#include "core/QmlObject.h"

#include "features/Field.h"

#include <QList>
#include <QQmlListProperty>

#include <memory>

class QmlFeatureIterator;
class QmlField;

namespace VexaRuntimeQt {
class FeatureResult;
}

// The result of a feature-table query. The shared pointer alone decides how
// long the public result lives: every iterator handed out holds a share, so
// a script walking it is not left with a dangling iterator once the
// collector takes this wrapper. The fields are cached on the first read.
class QmlFeatureResult : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::FeatureResultType featureResultType READ featureResultType CONSTANT)
    Q_PROPERTY(QString objectIdFieldName READ objectIdFieldName CONSTANT)
    Q_PROPERTY(QString displayFieldName READ displayFieldName CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlField> fields READ fields CONSTANT)
    Q_PROPERTY(QString featureCount READ featureCount CONSTANT)
    Q_PROPERTY(QmlFeatureIterator* iterator READ iterator CONSTANT)

public:
    // Declared in QML: a new empty public result.
    explicit QmlFeatureResult(QObject* parent = nullptr);
    explicit QmlFeatureResult(std::shared_ptr<VexaRuntimeQt::FeatureResult> result, QObject* parent = nullptr);
    ~QmlFeatureResult() override;

    VexaRuntimeQt::FeatureResult* rtFeatureResult() const { return m_result.get(); }
    QObject* rtObject() override;
    const QObject* rtObject() const override;

    QmlEnums::FeatureResultType featureResultType() const;
    QString objectIdFieldName() const;
    QString displayFieldName() const;
    QQmlListProperty<QmlField> fields();
    // A 64-bit count, so decimal text.
    QString featureCount() const;
    // A new wrapper on every read, over the one public iterator.
    QmlFeatureIterator* iterator() const;

private:
    static int fieldCount(QQmlListProperty<QmlField>* list);
    static QmlField* fieldAt(QQmlListProperty<QmlField>* list, int index);
    void fillFields();

    std::shared_ptr<VexaRuntimeQt::FeatureResult> m_result;
    QList<VexaRuntimeQt::Field> m_fields;
};
