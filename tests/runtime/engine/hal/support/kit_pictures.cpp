/*
 * Makes, writes, reads and compares the straight RGBA pictures that serve as references for the
 * kit's bitmaps. Outside tools write PNM or PAM files next to their input, and read_pnm() brings
 * each format to 8-bit RGBA, so the later steps know a single layout. Premultiplying happens only
 * in the comparison with a bitmap. Failed conversions and malformed headers throw, while run() and
 * largest_difference() report through their results.
 */
#include "support/kit_pictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace kit_test {

Rgba_picture generated_picture(int width, int height, bool with_alpha)
{
    // The width is widened before multiplying, so the byte count is not computed in int.
    Rgba_picture p { width, height, std::vector<std::uint8_t>(4 * static_cast<std::size_t>(width) * height) };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* px = p.at(x, y);
            // The ramp reaches 255 in the last column; max() keeps a picture one pixel wide from
            // dividing by zero.
            px[0] = static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1));
            px[1] = static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1));
            // Squares of 4 by 4 pixels alternate between 27 and 227.
            px[2] = static_cast<std::uint8_t>(((x / 4 + y / 4) % 2) * 200 + 27);
            const double dx = x - width / 2.0, dy = y - height / 2.0;
            // The distance from the centre in units of half the shorter side. Alpha is 300 - 300 *
            // r, clamped: 255 up to r = 0.15, 150 at r = 0.5 and 0 from r = 1 outwards.
            const double r = std::sqrt(dx * dx + dy * dy) / (std::min(width, height) / 2.0);
            px[3] = with_alpha ? static_cast<std::uint8_t>(std::max(0.0, std::min(255.0, 300 - 300 * r))) : 255;
        }
    return p;
}

std::filesystem::path scratch_folder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/kit.XXXXXX";
    // mkdtemp() writes the name it chose over the X characters, so the pattern itself becomes the
    // folder's path.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("no scratch folder");
    return pattern;
}

void write_pam(const Rgba_picture& picture, const std::filesystem::path& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "P7\nWIDTH " << picture.width << "\nHEIGHT " << picture.height
        << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    out.write(reinterpret_cast<const char*>(picture.rgba.data()), static_cast<std::streamsize>(picture.rgba.size()));
}

namespace {

// Gives the next word of a header and drops comments: a word that starts with '#' takes the rest
// of its line with it. Running out of input throws, which also ends the caller's loop when ENDHDR
// never comes.
std::string next_token(std::istream& in)
{
    std::string token;
    while (in >> token) {
        if (token[0] != '#')
            return token;
        std::string rest;
        std::getline(in, rest);
    }
    throw std::runtime_error("truncated PNM header");
}

} // namespace

Rgba_picture read_pnm(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string magic = next_token(in);
    int width = 0, height = 0, depth = 0, maxval = 0;
    if (magic == "P7") {
        // Keys may come in any order. Each is read together with one value, so an unused pair such
        // as TUPLTYPE RGB_ALPHA is stepped over whole.
        for (std::string key = next_token(in); key != "ENDHDR"; key = next_token(in)) {
            const std::string value = next_token(in);
            if (key == "WIDTH")
                width = std::stoi(value);
            else if (key == "HEIGHT")
                height = std::stoi(value);
            else if (key == "DEPTH")
                depth = std::stoi(value);
            else if (key == "MAXVAL")
                maxval = std::stoi(value);
        }
    } else if (magic == "P5" || magic == "P6") {
        width = std::stoi(next_token(in));
        height = std::stoi(next_token(in));
        maxval = std::stoi(next_token(in));
        // These headers carry no depth; the magic number implies it, grey for P5 and RGB for P6.
        depth = magic == "P5" ? 1 : 3;
    } else if (magic == "P4") {
        // One bit a pixel, rows padded to whole bytes, 1 black.
        width = std::stoi(next_token(in));
        height = std::stoi(next_token(in));
        // A bitmap header has no maxval, so the pixels begin after the single blank that follows
        // the height.
        in.get();
        Rgba_picture p { width, height, std::vector<std::uint8_t>(4 * static_cast<std::size_t>(width) * height) };
        // Rounds up to whole bytes: 10 pixels take (10 + 7) / 8 = 2 bytes.
        const std::size_t row = (static_cast<std::size_t>(width) + 7) / 8;
        std::vector<unsigned char> bits(row * height);
        in.read(reinterpret_cast<char*>(bits.data()), static_cast<std::streamsize>(bits.size()));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted down by 5.
                const bool black = (bits[y * row + x / 8] >> (7 - x % 8)) & 1;
                std::uint8_t* px = p.at(x, y);
                px[0] = px[1] = px[2] = black ? 0 : 255;
                px[3] = 255;
            }
        return p;
    } else {
        throw std::runtime_error("not a binary PNM: " + path.string());
    }
    in.get(); // the single blank after the header
    const int sample_bytes = maxval > 255 ? 2 : 1;
    Rgba_picture p { width, height, std::vector<std::uint8_t>(4 * static_cast<std::size_t>(width) * height) };
    std::vector<unsigned char> samples(static_cast<std::size_t>(width) * height * depth * sample_bytes);
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size()));
    // A short read sets the stream's fail state, so missing samples end here and not as zeros in
    // the picture.
    if (!in)
        throw std::runtime_error("truncated PNM: " + path.string());
    const auto sample = [&](std::size_t i) {
        // Samples of two bytes have the high byte first.
        const unsigned v = sample_bytes == 2 ? samples[2 * i] << 8 | samples[2 * i + 1] : samples[i];
        // Adding half of maxval rounds to the nearest: 32768 of 65535 is 127.502 on the 8-bit
        // scale and becomes 128.
        return static_cast<std::uint8_t>((v * 255 + maxval / 2) / maxval);
    };
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
        std::uint8_t* px = &p.rgba[4 * i];
        const std::size_t s = i * depth;
        // One or two channels mean grey, repeated into red, green and blue; the second of two, or
        // the fourth of four, is alpha.
        const bool grey = depth <= 2;
        px[0] = sample(s);
        px[1] = sample(grey ? s : s + 1);
        px[2] = sample(grey ? s : s + 2);
        px[3] = depth == 2 ? sample(s + 1) : depth == 4 ? sample(s + 3) : 255;
    }
    return p;
}

bool run(const std::string& command)
{
    // A command that exits with anything but 0 counts as failed, as does a shell that could not
    // start.
    return std::system(command.c_str()) == 0;
}

std::vector<std::uint8_t> read_file(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty vector, not an exception.
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

int largest_difference(const Vexa_runtimecore::Kit::Bitmap& bitmap, const Rgba_picture& straight)
{
    // Real differences end at 255, so 256 cannot be mistaken for one.
    if (bitmap.width() != straight.width || bitmap.height() != straight.height || !bitmap.has_pixels())
        return 256;
    int largest = 0;
    const std::uint8_t* in = bitmap.pixels();
    for (std::size_t i = 0; i < straight.rgba.size(); i += 4) {
        const unsigned a = straight.rgba[i + 3];
        for (int c = 0; c < 4; ++c) {
            // Alpha is compared as it is and the colours after premultiplying: 200 at alpha 128
            // gives (25600 + 127) / 255 = 100.
            const int expected
                = c == 3 ? static_cast<int>(a) : static_cast<int>((straight.rgba[i + c] * a + 127) / 255);
            largest = std::max(largest, std::abs(in[i + c] - expected));
        }
    }
    return largest;
}

Rgba_picture pngtopnm(const std::filesystem::path& png)
{
    const std::filesystem::path colour = png.string() + ".pnm";
    const std::filesystem::path alpha = png.string() + ".alpha.pgm";
    // Two runs are needed: the plain one gives the colours without alpha, the other gives alpha as
    // a grey picture.
    if (!run("pngtopnm '" + png.string() + "' > '" + colour.string() + "' 2>/dev/null")
        || !run("pngtopnm -alpha '" + png.string() + "' > '" + alpha.string() + "' 2>/dev/null"))
        throw std::runtime_error("pngtopnm failed on " + png.string());
    Rgba_picture picture = read_pnm(colour);
    const Rgba_picture mask = read_pnm(alpha);
    // read_pnm() has spread the grey mask over red, green and blue, so its red byte is the alpha.
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
        picture.rgba[i + 3] = mask.rgba[i];
    return picture;
}

Rgba_picture convert_to_pam(const std::filesystem::path& file)
{
    const std::filesystem::path pam = file.string() + ".pam";
    // "-alpha set", not "on": "on" switches on an alpha channel the file
    // never had without filling it, so an opaque picture (a palette BMP)
    // came out with whatever the pixel cache held there, which changed with
    // the processors and the environment convert ran with.
    if (!run("convert '" + file.string() + "[0]' -alpha set -depth 8 PAM:'" + pam.string() + "' 2>/dev/null"))
        throw std::runtime_error("convert failed on " + file.string());
    return read_pnm(pam);
}

} // namespace kit_test
