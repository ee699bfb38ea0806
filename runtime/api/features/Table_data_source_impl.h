#pragma once

#include "features/Data_source_impl.h"

namespace VexaRuntimeQt {

// A table of a workspace registered with the service.
class Table_data_source_impl : public Data_source_impl
{
    Q_OBJECT

public:
    explicit Table_data_source_impl(QObject* parent = nullptr);
    ~Table_data_source_impl() override;

    int type() const override;
    Data_source_impl* clone() const override;
    // "dataSourceName", "type", "version", "workspaceId", all four always.
    QVariantMap to_variant_map() const override;
    void read_variant_map(const QVariantMap& members, int depth) override;

private:
    QString m_data_source_name;
    QString m_version;
    QString m_workspace_id;
};

} // namespace VexaRuntimeQt
