#pragma once

#include <QString>

namespace VexaRuntimeQt {

// The data of an EditFieldsInfo.
struct Edit_fields_info_impl
{
    QString creator_field;
    QString creation_date_field;
    QString editor_field;
    QString edit_date_field;
    QString realm;
};

} // namespace VexaRuntimeQt
