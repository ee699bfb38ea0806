#pragma once

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

// Which rows of a layer a generated geodatabase takes.
enum QueryOption : int {
    QueryOptionUseFilter = 0,
    QueryOptionNone = 1,
    QueryOptionAll = 2,
};

// The filter of one layer of a generate request: the layer id (-1), the
// option (All), and the where clause, use-geometry and include-related flags
// the option's wire form carries. Copies are independent.
class LayerQuery
{
public:
    LayerQuery();
    LayerQuery(const LayerQuery& other);
    LayerQuery& operator=(const LayerQuery& other);
    ~LayerQuery();

    int layerId() const;
    void setLayerId(int id);
    QueryOption queryOption() const;
    void setQueryOption(QueryOption option);
    QString where() const;
    void setWhere(const QString& where);
    bool useGeometry() const;
    void setUseGeometry(bool use);
    bool includeRelated() const;
    void setIncludeRelated(bool include);

    // {"queryOption":…} with "includeRelated" for none, "useGeometry" and
    // "where" for useFilter; the layer id is not part of it.
    QString toJson() const;
    // "useFilter" and "all" exactly, anything else (an absent key too) is
    // None; the flags only when present, the where clause always. The layer
    // id stays.
    void fromJson(const QString& json);

    // "useFilter", "none", "all"; the empty text outside them.
    static QString queryOptionToString(QueryOption option);

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};

} // namespace VexaRuntimeQt
