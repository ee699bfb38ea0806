#include "tasks/GPRecordSet.h"

#include "tasks/GP_record_set_impl.h"

namespace VexaRuntimeQt {

GPRecordSet::GPRecordSet(const QString& paramName, QObject* parent)
    : GPRecordSet(new GP_record_set_impl, parent)
{
    setParamName(paramName);
}

GPRecordSet::GPRecordSet(GP_record_set_impl* impl, QObject* parent)
    : GPParameter(impl, parent)
{ }

GPRecordSet::~GPRecordSet() = default;

GP_record_set_impl* GPRecordSet::kind_impl() const
{
    return static_cast<GP_record_set_impl*>(get_impl());
}

QList<Graphic*> GPRecordSet::graphics() const
{
    return kind_impl()->graphics();
}

bool GPRecordSet::exceededTransferLimit() const
{
    return kind_impl()->exceeded_transfer_limit();
}

} // namespace VexaRuntimeQt
