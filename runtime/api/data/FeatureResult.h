#pragma once

#include "core/Object.h"
#include "features/Field.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class FeatureIterator;
class Feature_result_impl;

// The result of a table query: its fields and the iterator over its
// features or statistics records. Owns the implementation, which owns the
// iterator and the features it hands out: deleting the result deletes
// them.
class FeatureResult : public Object
{
    Q_OBJECT

public:
    explicit FeatureResult(QObject* parent = nullptr);
    // A service's query reply; maxFeatures -1 keeps every feature.
    FeatureResult(const QString& json, int maxFeatures, QObject* parent = nullptr);
    // Takes the implementation (made without parent) as its child.
    FeatureResult(Feature_result_impl* impl, QObject* parent);
    ~FeatureResult() override;

    // A FeatureResultType code.
    int featureResultType() const;
    qint64 featureCount() const;
    QList<Field> fields() const;
    QString displayFieldName() const;
    QString objectIdFieldName() const;
    // Owned by the result; null when it has none.
    FeatureIterator* iterator() const;

    // For the API's other packages.
    Feature_result_impl* get_impl() const { return m_impl; }

private:
    Feature_result_impl* m_impl;
};

} // namespace VexaRuntimeQt
