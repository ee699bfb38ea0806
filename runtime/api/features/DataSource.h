#pragma once

#include "core/Object.h"

#include <QString>

namespace VexaRuntimeQt {

class Data_source_impl;

// The data behind a dynamic sub-layer that a map service draws on the fly,
// as the service's JSON names it. Its members are set through fromJson.
class DataSource : public Object
{
    Q_OBJECT

public:
    // Adopts the implementation (made a Qt child of this object).
    DataSource(Data_source_impl* impl, QObject* parent);
    ~DataSource() override;

    // A new public object of the same class over a copy of the record.
    virtual DataSource* clone(QObject* parent = nullptr) const;
    // A DataSourceType code.
    virtual int dataSourceType() const;
    virtual int type() const;
    virtual QString toJson() const;
    virtual void fromJson(const QString& json);

    Data_source_impl* get_impl() const { return m_impl; }

protected:
    Data_source_impl* m_impl;
};

} // namespace VexaRuntimeQt
