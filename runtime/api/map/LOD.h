#pragma once

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct LOD_impl;

// One level of detail of a tiling scheme. Copies are deep.
class LOD
{
public:
    LOD();
    LOD(const LOD& other);
    LOD& operator=(const LOD& other);
    ~LOD();

    // "level" (int32), "resolution" and "scale"; missing or unreadable
    // members give 0.
    void fromJson(const QString& json);
    // "LOD [level=…, resolution=…, scale=…]".
    QString toString() const;

    int level() const;
    double resolution() const;
    double scale() const;
    void setLevel(int level);
    void setResolution(double resolution);
    void setScale(double scale);

private:
    std::shared_ptr<LOD_impl> m_impl;
};

} // namespace VexaRuntimeQt
