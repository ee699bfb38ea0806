#pragma once

#include "core/Object.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace VexaRuntimeQt {

class Feature;
class Find_result_impl;

// One feature a find request found: its layer (-1 until read), the field
// whose value matched, the layer's display field and value, and the feature,
// owned by the result.
class FindResult : public Object
{
    Q_OBJECT

public:
    explicit FindResult(QObject* parent = nullptr);
    ~FindResult() override;

    int layerId() const;
    QString layerName() const;
    QString displayFieldName() const;
    QString foundFieldName() const;
    // A number in the reply comes as its text.
    QString value() const;
    Feature* feature() const;

    void setJson(const QString& json);

    // For the API's other packages.
    Find_result_impl* get_impl() const { return m_impl; }

private:
    Find_result_impl* m_impl;
};

} // namespace VexaRuntimeQt

