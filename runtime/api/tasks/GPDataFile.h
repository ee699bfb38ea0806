#pragma once

#include "tasks/GPParameter.h"

#include <QUrl>

namespace VexaRuntimeQt {

class GP_data_file_impl;

// A geoprocessing parameter naming a file by its URL.
class GPDataFile : public GPParameter
{
    Q_OBJECT

public:
    explicit GPDataFile(const QString& paramName, QObject* parent = nullptr);
    // Adopts the implementation (made without Qt parent).
    GPDataFile(GP_data_file_impl* impl, QObject* parent);
    ~GPDataFile() override;

    QUrl url() const;
    // Parsed tolerantly.
    void setUrl(const QString& url);

private:
    GP_data_file_impl* kind_impl() const;
};

} // namespace VexaRuntimeQt
