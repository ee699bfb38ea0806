#pragma once

#include "tasks/GPParameter.h"

#include <QList>

namespace VexaRuntimeQt {

class GP_record_set_impl;
class Graphic;

// A geoprocessing parameter holding a set of records as graphics, which it
// owns.
class GPRecordSet : public GPParameter
{
    Q_OBJECT

public:
    explicit GPRecordSet(const QString& paramName, QObject* parent = nullptr);
    // Adopts the implementation (made without Qt parent).
    GPRecordSet(GP_record_set_impl* impl, QObject* parent);
    ~GPRecordSet() override;

    QList<Graphic*> graphics() const;
    bool exceededTransferLimit() const;

private:
    GP_record_set_impl* kind_impl() const;
};

} // namespace VexaRuntimeQt
