#pragma once

#include "tasks/GP_parameter_impl.h"

#include <QUrl>

namespace VexaRuntimeQt {

// The value of a "GPDataFile" parameter: the URL of a file.
class GP_data_file_impl : public GP_parameter_impl
{
    Q_OBJECT

public:
    explicit GP_data_file_impl(QObject* parent = nullptr);
    ~GP_data_file_impl() override;

    QUrl url() const { return url_; }
    // Parsed tolerantly.
    void set_url(const QString& url) { url_ = QUrl(url, QUrl::TolerantMode); }

    // "url"; an empty text keeps the URL held.
    void fromJson(const QString& json) override;
    // The URL as text; invalid without one.
    QVariant generateValueParams() const override;
    GP_parameter_impl* clone() const override;

private:
    QUrl url_;
};

} // namespace VexaRuntimeQt
