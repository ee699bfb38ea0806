/*
 * Bakes brightness, contrast, gamma and three tone curves into a colour lookup table. Setters
 * store the raw values and mark the table dirty, and lookup_table does the arithmetic when it is
 * next asked for. The drawing side checks is_dirty, uploads the copy it gets from lookup_table and
 * then calls clear_dirty.
 */
#include "hal/targets/Image_modifiers.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::HAL {

namespace {

void set_if_changed(float& stored, float value, bool& dirty)
{
    if (stored == value)
        return;
    stored = value;
    dirty = true;
}

} // namespace

Image_modifiers::Image_modifiers()
{
    for (auto& curve : m_curves)
        for (int i = 0; i < 256; ++i)
            curve[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    rebuild_table();
}

void Image_modifiers::set_brightness(float brightness)
{
    // The value is stored as given and limited only in rebuild_table, so the getter returns what
    // was set, even 500.
    const std::lock_guard lock(m_mutex);
    set_if_changed(m_brightness, brightness, m_dirty);
}

void Image_modifiers::set_contrast(float contrast)
{
    const std::lock_guard lock(m_mutex);
    set_if_changed(m_contrast, contrast, m_dirty);
}

void Image_modifiers::set_gamma(float gamma)
{
    const std::lock_guard lock(m_mutex);
    set_if_changed(m_gamma, gamma, m_dirty);
}

void Image_modifiers::set_curves(const std::uint8_t* bytes_768)
{
    if (!bytes_768)
        return;
    const std::lock_guard lock(m_mutex);
    for (std::size_t c = 0; c < m_curves.size(); ++c)
        std::copy_n(bytes_768 + c * 256, 256, m_curves[c].begin());
    m_dirty = true;
}

float Image_modifiers::brightness() const
{
    const std::lock_guard lock(m_mutex);
    return m_brightness;
}

float Image_modifiers::contrast() const
{
    const std::lock_guard lock(m_mutex);
    return m_contrast;
}

float Image_modifiers::gamma() const
{
    const std::lock_guard lock(m_mutex);
    return m_gamma;
}

bool Image_modifiers::is_neutral() const
{
    const std::lock_guard lock(m_mutex);
    if (m_brightness != 0 || m_contrast != 0 || m_gamma != 0)
        return false;
    for (const auto& curve : m_curves)
        for (int i = 0; i < 256; ++i)
            if (curve[static_cast<std::size_t>(i)] != i)
                return false;
    return true;
}

Image_modifiers::Table Image_modifiers::lookup_table()
{
    const std::lock_guard lock(m_mutex);
    // The flag is left set, so each call before clear_dirty rebuilds the table again.
    if (m_dirty)
        rebuild_table();
    return m_table;
}

bool Image_modifiers::is_dirty() const
{
    const std::lock_guard lock(m_mutex);
    return m_dirty;
}

void Image_modifiers::clear_dirty()
{
    const std::lock_guard lock(m_mutex);
    m_dirty = false;
}

// Callers hold m_mutex, except the constructor; locking it here would deadlock, since std::mutex
// is not recursive.
void Image_modifiers::rebuild_table()
{
    // Single precision throughout but for the tangent: the tables drawn so
    // far were made so, byte for byte.
    const float brightness = std::clamp(m_brightness, -100.0F, 100.0F) * 0.005F;
    // Brightness 50 gives 0.25 and maps [0, 1] to [0.25, 1]; -50 maps it to [0, 0.75].
    const float low = brightness < 0 ? 0.0F : brightness;
    const float high = brightness < 0 ? 1.0F + brightness : 1.0F;
    // The contrast is an angle around 45 degrees: 0 gives slope 1, -100 slope 0, a flat grey. The
    // limit of 99 stays short of 90 degrees, where the tangent has no finite value.
    const float angle = (std::clamp(m_contrast, -100.0F, 99.0F) * 0.01F + 1.0F) * 0.7853982F;
    const auto slope = static_cast<float>(std::tan(static_cast<double>(angle)));
    // Gamma 50 gives exponent 0.5 and lifts 0.25 to 0.5; -50 gives exponent 2.
    const float exponent = std::pow(4.0F, -std::clamp(m_gamma, -100.0F, 100.0F) * 0.01F);
    for (std::size_t i = 0; i < 256; ++i) {
        for (std::size_t c = 0; c < 3; ++c) {
            const float v = static_cast<float>(m_curves[c][i]) / 255.0F;
            float y = ((1.0F - v) * low + v * high - 0.5F) * slope + 0.5F;
            // Clamped before the power, because a negative base with a fractional exponent gives
            // NaN.
            y = std::pow(std::clamp(y, 0.0F, 1.0F), exponent);
            m_table[i * 4 + c] = static_cast<std::uint8_t>(std::floor(y * 255.0F + 0.5F));
        }
        m_table[i * 4 + 3] = 255;
    }
}

} // namespace Vexa_runtimecore::HAL
