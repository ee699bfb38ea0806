#pragma once

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct Feature_edit_error_impl;

// A feature service's error for one edit: a code (-1 when none) and a
// description. Copies are deep.
class FeatureEditError
{
public:
    FeatureEditError();
    FeatureEditError(int code, const QString& description);
    FeatureEditError(const FeatureEditError& other);
    FeatureEditError& operator=(const FeatureEditError& other);
    ~FeatureEditError();

    int code() const;
    QString description() const;
    void setJson(const QString& json);
    // "FeatureEditError [code=1000, description=Bad value]".
    QString toString() const;
    // Code -1 and no description.
    bool isEmpty() const;
    void clear();

private:
    std::unique_ptr<Feature_edit_error_impl> m_impl;
};

} // namespace VexaRuntimeQt
