#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

class Graphic;
class Related_record_group_impl;

// The records a related-records query found for one source feature: the
// source's object id (-1 until read) and the related records, owned by the
// group (unless given a parent or a graphics layer elsewhere). Copies are
// deep: a copy holds clones of the records.
class RelatedRecordGroup
{
public:
    RelatedRecordGroup();
    RelatedRecordGroup(const RelatedRecordGroup& other);
    RelatedRecordGroup& operator=(const RelatedRecordGroup& other);
    ~RelatedRecordGroup();

    // Object ids are 64-bit in feature services.
    qint64 objectId() const;
    // A copy of the list; the records stay owned by the group.
    QList<Graphic*> graphics() const;

    // "objectId" (kept when missing) and "relatedRecords", which replace
    // the records held.
    void setJson(const QString& json);
    // Object id -1 and no records.
    bool isEmpty() const;

private:
    std::unique_ptr<Related_record_group_impl> m_impl;
};

} // namespace VexaRuntimeQt
