#pragma once

#include "features/FeatureEditError.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

namespace Vexa_runtimecore::Geodatabase {
struct Sync_edit_error;
} // namespace Vexa_runtimecore::Geodatabase

namespace VexaRuntimeQt {

class Geodatabase_edit_error_impl;

// One failed edit of a feature or an attachment in a geodatabase or a
// synchronisation. A polymorphic value: copies clone the data and keep its
// kind, so an AttachmentEditResult copied as a GeodatabaseEditError keeps
// its success flag.
class GeodatabaseEditError
{
public:
    GeodatabaseEditError();
    GeodatabaseEditError(const GeodatabaseEditError& other);
    GeodatabaseEditError& operator=(const GeodatabaseEditError& other);
    virtual ~GeodatabaseEditError();

    // Every member at its default.
    virtual bool isEmpty() const;
    virtual void clear();

    // For an attachment: the owning feature's ids.
    qint64 objectId() const;
    QString globalId() const;
    qint64 attachmentObjectId() const;
    QString attachmentGlobalId() const;
    FeatureEditError error() const;
    // An EditOperation code.
    int editOperation() const;
    QString editOperationString() const;
    bool isAttachment() const;
    int layerId() const;
    QString toString() const;

    // For the API's other packages: an error read from an engine sync error
    // record (the layer id left to the caller) and the data to fill.
    static GeodatabaseEditError from_engine(const Vexa_runtimecore::Geodatabase::Sync_edit_error& record);
    Geodatabase_edit_error_impl* get_impl() const { return m_impl.get(); }

protected:
    explicit GeodatabaseEditError(std::unique_ptr<Geodatabase_edit_error_impl> impl);

private:
    std::unique_ptr<Geodatabase_edit_error_impl> m_impl;
};

} // namespace VexaRuntimeQt

Q_DECLARE_METATYPE(VexaRuntimeQt::GeodatabaseEditError)
Q_DECLARE_METATYPE(QList<VexaRuntimeQt::GeodatabaseEditError>)
