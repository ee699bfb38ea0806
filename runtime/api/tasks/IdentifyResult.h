#pragma once

#include "core/Object.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace VexaRuntimeQt {

class Feature;
class Identify_result_impl;

// One feature an identify request found: its layer (-1 until read), the
// layer's display field and the feature's value of it, and the feature
// itself, owned by the result.
class IdentifyResult : public Object
{
    Q_OBJECT

public:
    explicit IdentifyResult(QObject* parent = nullptr);
    ~IdentifyResult() override;

    int layerId() const;
    QString layerName() const;
    QVariant value() const;
    QString displayFieldName() const;
    Feature* feature() const;

    // One element of the reply's "results"; an element that is no object
    // reads as layer 0 with a feature from "{}".
    void setJson(const QString& json);

    // For the API's other packages.
    Identify_result_impl* get_impl() const { return m_impl; }

private:
    Identify_result_impl* m_impl;
};

} // namespace VexaRuntimeQt

