#pragma once

#include <QString>

namespace VexaRuntimeQt {

// The data of a LayerRelationship.
struct Layer_relationship_impl
{
    int id = -1;
    QString name;
    int related_table_id = -1;
};

} // namespace VexaRuntimeQt
