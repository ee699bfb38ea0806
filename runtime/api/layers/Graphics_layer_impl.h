#pragma once

#include "layers/RenderingMode.h"

#include "features/Graphics_layer_link.h"
#include "layers/Graphic_store.h"
#include "map/Layer_impl.h"
#include "symbology/Symbol.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

namespace Vexa_runtimecore::Map_renderer {
class Graphics_container;
class Layer;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

class Geometry;
class Graphic;
class Point;
class Renderer;

// The graphics of a graphics layer: an engine graphics layer (dynamic) or
// canvas layer (static) that draws them, hands out ids and finds them under
// a screen point, and the public Graphic for each id that has one. Those
// objects share their engine graphic with the engine layer and belong to
// this layer. Engine errors end every operation quietly (false, -1, null
// or nothing).
class Graphics_layer_impl : public Layer_impl, public Graphics_layer_link
{
    Q_OBJECT

public:
    explicit Graphics_layer_impl(QObject* parent = nullptr);
    Graphics_layer_impl(const RenderingMode& mode, QObject* parent);
    // `configure` false: a subclass configures the engine layer once it
    // knows its spatial reference.
    Graphics_layer_impl(const bool& configure, const RenderingMode& mode, QObject* parent);
    Graphics_layer_impl(const bool& configure, QObject* parent);
    // Deletes its graphics, then waits for searches still running; a search
    // the engine completes later reports to nobody.
    ~Graphics_layer_impl() override;

    double max_scale() const override;
    void set_max_scale(const double& scale) override;
    double min_scale() const override;
    void set_min_scale(const double& scale) override;
    void initialize_native_layer() override;

    int rendering_mode() const { return m_rendering_mode; }

    // The new id; -1 for null, for a graphic without engine graphic and when
    // the engine refuses. The layer then owns the graphic (no Qt parent).
    qint64 add_graphic(Graphic* graphic);
    // One id per entry, -1 for the entries without engine graphic.
    QList<qint64> add_graphics(const QList<Graphic*>& graphics);
    // The object for the id; one made for an engine graphic without one is
    // kept, so every call answers the same object. Null for an unknown id.
    Graphic* graphic(const qint64& id);
    QList<qint64> graphic_ids() const;
    int graphic_count() const;
    // Graphics_layer_link: the id is forgotten; the object deleted only when
    // asked.
    void remove_graphic(qint64 id, bool delete_graphic) override;
    void remove_all_graphics();
    // The ids' graphics in one engine call; their objects deleted.
    void remove_graphics(const QList<qint64>& ids);
    bool update_graphic_attributes(const qint64& id, const QVariantMap& attributes);
    bool update_graphic_geometry(const qint64& id, const Geometry& geometry);
    bool update_graphic_symbol(const qint64& id, const Symbol& symbol);
    // The graphic takes the id's place; a different object there is deleted.
    bool replace_graphic(const qint64& id, Graphic* graphic);
    void move_graphic(const qint64& id, const Point& point);
    bool update_graphic_draw_order(const qint64& id, const int& draw_order);
    // One above the largest draw order (one below the smallest), saturated.
    bool bring_graphic_to_front(const qint64& id);
    bool send_graphic_to_back(const qint64& id);
    // 0 without graphics.
    int max_draw_order() const;
    int min_draw_order() const;
    bool is_graphic_visible(const qint64& id) const;
    void set_graphic_visible(const qint64& id, const bool& visible);
    bool is_graphic_selected(const qint64& id) const;
    void select_graphic(const qint64& id);
    void unselect_graphic(const qint64& id);
    void clear_selection();
    // In one engine call; without `append` the selection is replaced.
    void select_graphics(const QList<qint64>& ids, bool append);
    QList<qint64> selected_ids() const;
    QColor selection_color() const;
    // Red, green, blue and alpha bytes; the layer redraws only on a change.
    void set_selection_color(const QColor& color);
    Symbol selection_symbol() const;
    void set_selection_symbol(const Symbol& symbol);
    bool has_renderer() const;
    // Wraps the engine's renderer once and keeps the wrapper.
    Renderer* renderer();
    void set_renderer(Renderer* renderer);
    // 1 for a static layer, which turns markers round their centre.
    int marker_rotation_mode() const;
    void set_marker_rotation_mode(int mode);
    // Returns at once; the ids arrive by graphic_ids_complete.
    void find_graphics(const float& x, const float& y, const int& tolerance, const int& max_results);

signals:
    void graphic_ids_complete(const QList<qint64>& ids);

protected:
    void internal_init() override;
    void setup_native_layer() override;
    // Initialises the engine container with the layer's spatial reference
    // and full extent.
    void configure_engine_layer();
    // The engine layer made at construction back in place after a removal
    // from a map (made anew when there is none).
    void restore_engine_layer();
    // A new engine layer of the other kind, for a layer that holds no
    // graphic yet.
    void set_rendering_mode(const RenderingMode& mode);
    // Null without engine layer.
    Vexa_runtimecore::Map_renderer::Graphics_container* container() const;

private:
    // What a search started on another thread reaches the layer through:
    // the destructor clears it, so a late answer is dropped.
    struct Search_token
    {
        std::mutex mutex;
        Graphics_layer_impl* layer = nullptr;
    };
    static void deliver(const std::shared_ptr<Search_token>& token, const QList<qint64>& ids);

    // The layer owns the object from now on.
    void adopt(qint64 id, Graphic* graphic);
    void release(Graphic* graphic);
    // The object's own flag follows the layer's selection.
    void mirror_selection(qint64 id, bool selected);

    int m_rendering_mode;
    // The engine layer made at construction: a layer taken out of a map
    // (which drops the engine layer) gets it back, with its graphics.
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer> m_engine_layer;
    // Its owner may delete it.
    QPointer<Renderer> m_renderer;
    int m_marker_rotation_mode = MarkerRotationModeAroundMarkerOrigin;
    Graphic_store m_graphics;
    std::array<std::uint8_t, 4> m_selection_color { 0, 255, 255, 255 };
    std::shared_ptr<Search_token> m_search_token;
};

} // namespace VexaRuntimeQt
