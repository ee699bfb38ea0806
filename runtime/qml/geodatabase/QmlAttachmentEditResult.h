#pragma once

#include "geodatabase/QmlGeodatabaseEditError.h"

#include "data/AttachmentEditResult.h"

// The outcome of one attachment add, update or delete, successful or not:
// an edit error with a success flag, every inherited property reading it.
class QmlAttachmentEditResult : public QmlGeodatabaseEditError
{
    Q_OBJECT
    Q_PROPERTY(bool isSuccess READ isSuccess CONSTANT)

public:
    explicit QmlAttachmentEditResult(QObject* parent = nullptr);
    QmlAttachmentEditResult(const VexaRuntimeQt::AttachmentEditResult& result, QObject* parent);
    ~QmlAttachmentEditResult() override;

    bool isSuccess() const { return m_result.isSuccess(); }

protected:
    const VexaRuntimeQt::GeodatabaseEditError& editError() const override { return m_result; }

private:
    VexaRuntimeQt::AttachmentEditResult m_result;
};
