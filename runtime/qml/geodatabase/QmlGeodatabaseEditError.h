#pragma once

#include "core/QmlObject.h"
#include "features/QmlFeatureEditError.h"

#include "data/GeodatabaseEditError.h"

// One feature or attachment edit that failed when edits were applied or
// synchronised: a copy of the public error, read-only.
class QmlGeodatabaseEditError : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(int layerId READ layerId CONSTANT)
    Q_PROPERTY(QString objectId READ objectId CONSTANT)
    Q_PROPERTY(QString globalId READ globalId CONSTANT)
    Q_PROPERTY(QString attachmentObjectId READ attachmentObjectId CONSTANT)
    Q_PROPERTY(QString attachmentGlobalId READ attachmentGlobalId CONSTANT)
    Q_PROPERTY(QmlFeatureEditError* error READ error CONSTANT)
    Q_PROPERTY(QmlEnums::EditOperation editOperation READ editOperation CONSTANT)
    Q_PROPERTY(QString editOperationString READ editOperationString CONSTANT)
    Q_PROPERTY(bool isAttachment READ isAttachment CONSTANT)

public:
    explicit QmlGeodatabaseEditError(QObject* parent = nullptr);
    QmlGeodatabaseEditError(const VexaRuntimeQt::GeodatabaseEditError& error, QObject* parent);
    ~QmlGeodatabaseEditError() override;

    int layerId() const;
    QString objectId() const;
    QString globalId() const;
    QString attachmentObjectId() const;
    QString attachmentGlobalId() const;
    // A new error on every read, owned by the script engine.
    QmlFeatureEditError* error() const;
    QmlEnums::EditOperation editOperation() const;
    // "Add", "Update", "Delete"; "NoType" for any other value.
    QString editOperationString() const;
    bool isAttachment() const;

protected:
    // The value every property reads: an attachment result holds its own.
    virtual const VexaRuntimeQt::GeodatabaseEditError& editError() const { return m_error; }

private:
    VexaRuntimeQt::GeodatabaseEditError m_error;
};
