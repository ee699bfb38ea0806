#pragma once

namespace VexaRuntimeQt {

class Envelope;
class Terrix_feature_layer_impl;

// When a service feature layer asks its service for features. This class is
// the snapshot mode: all features of the layer's full extent, asked once the
// layer sits in a map that has a size. The other modes derive from it.
class Base_mode
{
public:
    explicit Base_mode(Terrix_feature_layer_impl* layer, bool needs_query = true);
    virtual ~Base_mode();

    Base_mode(const Base_mode&) = delete;
    Base_mode& operator=(const Base_mode&) = delete;

    // What refresh() of the layer asks: true when nothing needs doing.
    virtual bool refresh_check();
    // `requested` is set by every caller and read by no mode.
    virtual void query(const bool& requested);

    bool needs_query() const { return m_needs_query; }
    void set_needs_query(bool needs_query) { m_needs_query = needs_query; }
    // Whether this mode has sent a request.
    bool started() const { return m_started; }

protected:
    // Progress 0 on the layer, then a mode request for the extent (none for
    // a null or empty one), which cancels the layer's pending ones.
    void query_extent(const Envelope& extent);
    // The layer sits in a map whose display is at least one pixel each way.
    bool map_has_display() const;

    Terrix_feature_layer_impl* layer() const { return m_layer; }

private:
    bool m_needs_query;
    bool m_started = false;
    Terrix_feature_layer_impl* m_layer;
};

} // namespace VexaRuntimeQt
