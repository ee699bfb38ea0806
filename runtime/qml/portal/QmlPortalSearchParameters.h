#pragma once

#include "portal/QmlPortalForms.h"
#include "portal/QmlPortalRestValue.h"

#include "portal/PortalSearchParameters.h"

// Its properties: X(QML type, getter, setter, form); keys and defaults are
// those of the public accessor of the same name.
#define TF_QML_PORTAL_SEARCH_PARAMETERS_PROPERTIES(X)                                                                  \
    X(int, limit, setLimit, Same)                                                                                      \
    X(QString, query, setQuery, Same)                                                                                  \
    X(QString, sortField, setSortField, Same)                                                                          \
    X(int, start, setStart, Same)

// One page of a portal search: its query, sort field, first result and
// page size. The signal sortOrderChanged is declared for the sort order the
// type does not have; nothing emits it.
class QmlPortalSearchParameters : public QmlPortalRestValue
{
    Q_OBJECT
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QString sortField READ sortField WRITE setSortField NOTIFY sortFieldChanged)
    Q_PROPERTY(int start READ start WRITE setStart NOTIFY startChanged)

public:
    explicit QmlPortalSearchParameters(QObject* parent = nullptr);
    ~QmlPortalSearchParameters() override;

    VexaRuntimeQt::PortalRestValue& restValue() override { return m_value; }
    const VexaRuntimeQt::PortalRestValue& restValue() const override { return m_value; }
    const VexaRuntimeQt::PortalSearchParameters& value() const { return m_value; }

    TF_QML_PORTAL_SEARCH_PARAMETERS_PROPERTIES(TF_QML_PORTAL_PROPERTY_DECLARE)

signals:
    void limitChanged();
    void queryChanged();
    void sortFieldChanged();
    void sortOrderChanged();
    void startChanged();

private:
    VexaRuntimeQt::PortalSearchParameters m_value;
};
