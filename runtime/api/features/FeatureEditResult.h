#pragma once

#include "features/FeatureEditError.h"

#include <QMetaType>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct Feature_edit_result_impl;

// The outcome of one edit sent to a feature service (one entry of its
// applyEdits reply). Copies are deep.
class FeatureEditResult
{
public:
    FeatureEditResult();
    FeatureEditResult(const FeatureEditResult& other);
    FeatureEditResult& operator=(const FeatureEditResult& other);
    ~FeatureEditResult();

    void setJson(const QString& json);
    qint64 objectId() const;
    QString globalId() const;
    bool success() const;
    FeatureEditError error() const;
    // No error and no global id.
    bool isEmpty() const;

private:
    std::unique_ptr<Feature_edit_result_impl> m_impl;
};

} // namespace VexaRuntimeQt

Q_DECLARE_METATYPE(VexaRuntimeQt::FeatureEditResult)
