#pragma once

#include "core/QmlObject.h"

#include "data/EditCapabilities.h"

// Which edits a user may make to a feature. Declared in QML it allows all
// three: a view that has not asked the table yet offers every edit.
class QmlEditCapabilities : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(bool isCreate READ isCreate CONSTANT)
    Q_PROPERTY(bool isDelete READ isDelete CONSTANT)
    Q_PROPERTY(bool isUpdate READ isUpdate CONSTANT)

public:
    explicit QmlEditCapabilities(QObject* parent = nullptr);
    QmlEditCapabilities(const VexaRuntimeQt::EditCapabilities& capabilities, QObject* parent);
    ~QmlEditCapabilities() override;

    bool isCreate() const { return m_capabilities.canCreate(); }
    bool isDelete() const { return m_capabilities.canDelete(); }
    bool isUpdate() const { return m_capabilities.canUpdate(); }

private:
    VexaRuntimeQt::EditCapabilities m_capabilities;
};
