#pragma once

#include <array>
#include <cstdint>
#include <mutex>

namespace Vexa_runtimecore::HAL {

// The brightness, contrast and gamma of an image layer and its three tone
// curves, turned into a 256-entry colour lookup table that the textured-quad
// program reads. Setters may run on any thread while the drawing thread reads
// the table; every operation holds the object's mutex.
class Image_modifiers
{
public:
    // Entry i is (curve 0, curve 1, curve 2, 255) after the adjustments.
    using Table = std::array<std::uint8_t, 1024>;

    // All values 0, identity curves, dirty, the identity table.
    Image_modifiers();

    // Brightness and gamma act within [-100, 100], contrast within
    // [-100, 99]. An equal value changes nothing, not even dirty.
    void set_brightness(float brightness);
    void set_contrast(float contrast);
    void set_gamma(float gamma);
    // Bytes 0-255 curve 0, 256-511 curve 1, 512-767 curve 2; always dirty.
    void set_curves(const std::uint8_t* bytes_768);

    float brightness() const;
    float contrast() const;
    float gamma() const;
    // Whether the modifiers change anything: some value is not 0 or a curve
    // is not the identity.
    bool is_neutral() const;

    // The table, rebuilt first when dirty (dirty stays set). A copy, so that
    // a setter on another thread cannot change it while it is uploaded.
    Table lookup_table();
    bool is_dirty() const;
    // After the table was uploaded.
    void clear_dirty();

private:
    void rebuild_table();

    mutable std::mutex m_mutex;
    float m_brightness = 0;
    float m_contrast = 0;
    float m_gamma = 0;
    bool m_dirty = true;
    std::array<std::array<std::uint8_t, 256>, 3> m_curves;
    Table m_table;
};

} // namespace Vexa_runtimecore::HAL
