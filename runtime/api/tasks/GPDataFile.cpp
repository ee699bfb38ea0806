#include "tasks/GPDataFile.h"

#include "tasks/GP_data_file_impl.h"

namespace VexaRuntimeQt {

GPDataFile::GPDataFile(const QString& paramName, QObject* parent)
    : GPDataFile(new GP_data_file_impl, parent)
{
    setParamName(paramName);
}

GPDataFile::GPDataFile(GP_data_file_impl* impl, QObject* parent)
    : GPParameter(impl, parent)
{ }

GPDataFile::~GPDataFile() = default;

GP_data_file_impl* GPDataFile::kind_impl() const
{
    return static_cast<GP_data_file_impl*>(get_impl());
}

QUrl GPDataFile::url() const
{
    return kind_impl()->url();
}

void GPDataFile::setUrl(const QString& url)
{
    kind_impl()->set_url(url);
}

} // namespace VexaRuntimeQt
