// The kit beside its peers on the same bytes. Decoding: the kit premultiplies
// what libpng's simplified reader and libjpeg-turbo's plain decode leave
// straight, so it does a little more work (aim: at least 0.9). Path fills:
// the kit is a thin layer over the same Cairo calls (aim: at least 0.9).
// MD5 beside OpenSSL's, reported.

#include "support/Ratio_reporter.h"

#include "hal/kit/Canvas.h"
#include "hal/kit/image_codecs.h"
#include "hal/kit/md5.h"

#include <benchmark/benchmark.h>

#include <cairo.h>
#include <cstdio>
#include <jpeglib.h>
#include <openssl/evp.h>
#include <png.h>

#include <cmath>
#include <random>
#include <vector>

namespace Kit = Vexa_runtimecore::Kit;

namespace {

// The picture is 2048 × 2048 × 4 bytes, which is 16 777 216 bytes before encoding. It is also the
// size of the MD5 input.
constexpr int side = 2048;

// Builds tightly packed, row by row RGBA in which the colour is not multiplied by alpha. The
// content is a pure function of x and y, so each run encodes and hashes the same bytes.
std::vector<std::uint8_t> straight_picture(bool with_alpha)
{
    std::vector<std::uint8_t> rgba(4 * static_cast<std::size_t>(side) * side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = &rgba[4 * (static_cast<std::size_t>(y) * side + x)];
            // The divisor keeps the gradient inside a byte: the last column gives 2047 / 8 = 255,
            // so nothing wraps. A larger side would need a larger divisor.
            p[0] = static_cast<std::uint8_t>(x / 8);
            p[1] = static_cast<std::uint8_t>(y / 8);
            p[2] = static_cast<std::uint8_t>(128 + 100 * std::sin(x * 0.01 + y * 0.02));
            // The cosine takes alpha from 1 to 255, never 0, so the PNG has many translucent
            // pixels and the premultiplying decoder has real work to do. Without alpha each pixel
            // is opaque.
            p[3] = with_alpha ? static_cast<std::uint8_t>(128 + 127 * std::cos(x * 0.005)) : 255;
        }
    return rgba;
}

// Encodes once, on the first call, and then returns the same vector. The engine and libpng
// benchmarks therefore read identical bytes, and main makes that first call before anything is
// timed.
const std::vector<std::uint8_t>& png_bytes()
{
    static const std::vector<std::uint8_t> bytes = [] {
        const std::vector<std::uint8_t> rgba = straight_picture(true);
        png_image image {};
        image.version = PNG_IMAGE_VERSION;
        image.width = side;
        image.height = side;
        image.format = PNG_FORMAT_RGBA;
        png_alloc_size_t size = 0;
        // With a null buffer libpng writes no image and only stores the needed length in size. The
        // second call then fills a buffer of that length. The row stride of 0 means rows are
        // packed without padding.
        png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
        std::vector<std::uint8_t> out(size);
        png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
        // The second call sets size to the number of bytes really written, so the vector is
        // trimmed to it and the decoders see no trailing bytes.
        out.resize(size);
        return out;
    }();
    return bytes;
}

// The JPEG counterpart of png_bytes, also built once. JPEG carries no alpha, so the picture is
// made opaque and its fourth byte is skipped as padding (JCS_EXT_RGBX).
const std::vector<std::uint8_t>& jpeg_bytes()
{
    static const std::vector<std::uint8_t> bytes = [] {
        const std::vector<std::uint8_t> rgba = straight_picture(false);
        jpeg_compress_struct codec {};
        jpeg_error_mgr error {};
        // The error manager goes in before jpeg_create_compress, because creation itself can
        // already report errors through it.
        codec.err = jpeg_std_error(&error);
        jpeg_create_compress(&codec);
        unsigned char* out = nullptr;
        unsigned long size = 0;
        // Starting from a null pointer and a length of 0 makes the library allocate the output and
        // grow it as needed. The caller then owns that memory.
        jpeg_mem_dest(&codec, &out, &size);
        codec.image_width = side;
        codec.image_height = side;
        codec.input_components = 4;
        codec.in_color_space = JCS_EXT_RGBX;
        // The defaults depend on in_color_space, so that is set first. The quality comes after,
        // since the defaults would overwrite its quantisation tables.
        jpeg_set_defaults(&codec);
        jpeg_set_quality(&codec, 85, TRUE);
        jpeg_start_compress(&codec, TRUE);
        while (codec.next_scanline < codec.image_height) {
            // jpeg_write_scanlines advances next_scanline, which both picks the row here and ends
            // the loop. The const_cast is only for the library's non-const row type; the
            // compressor reads the row.
            JSAMPROW row = const_cast<std::uint8_t*>(&rgba[4 * static_cast<std::size_t>(codec.next_scanline) * side]);
            jpeg_write_scanlines(&codec, &row, 1);
        }
        jpeg_finish_compress(&codec);
        jpeg_destroy_compress(&codec);
        // out and size hold their final values only after jpeg_finish_compress, so the copy waits
        // until then.
        std::vector<std::uint8_t> result(out, out + size);
        std::free(out);
        return result;
    }();
    return bytes;
}

// The timed loop shared by both formats. The bitmap is created and destroyed within each
// iteration, so its allocation counts towards the time, as the pixel vector's does in the peers.
void engine_decode(benchmark::State& state, const std::vector<std::uint8_t>& bytes)
{
    for (auto _ : state) {
        auto bitmap = Kit::decode_image(bytes.data(), bytes.size());
        if (!bitmap)
            state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(bitmap->pixels());
    }
    // The rate counts compressed input bytes, not decoded pixels. It compares decoders on the same
    // file, but not PNG with JPEG.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void engine_decode_png(benchmark::State& state)
{
    engine_decode(state, png_bytes());
}
void engine_decode_jpeg(benchmark::State& state)
{
    engine_decode(state, jpeg_bytes());
}

void libpng_simplified_png(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = png_bytes();
    for (auto _ : state) {
        // A fresh png_image for each pass, because png_image_finish_read releases the reader's
        // state and leaves nothing to read again.
        png_image image {};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, bytes.data(), bytes.size());
        // Reading the header stores the file's own format here, so the wanted one is set
        // afterwards. It must also precede PNG_IMAGE_SIZE, which computes the buffer from format,
        // width and height.
        image.format = PNG_FORMAT_RGBA;
        std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
            state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void libjpeg_plain_jpeg(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = jpeg_bytes();
    for (auto _ : state) {
        jpeg_decompress_struct codec {};
        jpeg_error_mgr error {};
        codec.err = jpeg_std_error(&error);
        jpeg_create_decompress(&codec);
        jpeg_mem_src(&codec, bytes.data(), bytes.size());
        jpeg_read_header(&codec, TRUE);
        // jpeg_read_header picks a default output colour space, so the override comes after it and
        // before jpeg_start_decompress, which fixes the conversion. Four bytes per pixel match the
        // size computed below.
        codec.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&codec);
        // output_width and output_height are valid once decompression has started.
        std::vector<std::uint8_t> pixels(4 * static_cast<std::size_t>(codec.output_width) * codec.output_height);
        while (codec.output_scanline < codec.output_height) {
            JSAMPROW row = &pixels[4 * static_cast<std::size_t>(codec.output_scanline) * codec.output_width];
            jpeg_read_scanlines(&codec, &row, 1);
        }
        jpeg_finish_decompress(&codec);
        jpeg_destroy_decompress(&codec);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// 10 000 random polygons of 3 to 8 vertices, with random colours.
struct Polygon
{
    std::vector<Kit::Point> points;
    Kit::Colour colour;
};

// The seed is fixed, so the engine and Cairo fill the same shapes in the same order. Vertices are
// scattered independently around a centre, so outlines may cross themselves, and with centres in 0
// to 1024 and offsets up to 60 some reach past the edge and need clipping.
const std::vector<Polygon>& polygons()
{
    static const std::vector<Polygon> made = [] {
        std::mt19937 random(129);
        std::uniform_real_distribution<float> position(0, 1024), offset(-60, 60);
        std::vector<Polygon> result(10000);
        for (Polygon& polygon : result) {
            const float cx = position(random), cy = position(random);
            // random() % 6 gives 0 to 5, hence 3 to 8 vertices. The lower bound also guarantees
            // that points[0] exists for both fill loops.
            const int count = 3 + static_cast<int>(random() % 6);
            for (int i = 0; i < count; ++i)
                polygon.points.push_back({ cx + offset(random), cy + offset(random) });
            polygon.colour = static_cast<Kit::Colour>(random()) | 0x80000000u;
        }
        return result;
    }();
    return made;
}

// Bitmap, canvas and paint are made once, outside the timing, and the fills pile up on the same
// pixels. Building the path is timed, as it is on the Cairo side. Items are polygons, 10 000 per
// iteration.
void engine_fill_paths(benchmark::State& state)
{
    Kit::Bitmap bitmap;
    bitmap.allocate(1024, 1024);
    Kit::Canvas canvas(bitmap);
    Kit::Paint paint;
    for (auto _ : state) {
        for (const Polygon& polygon : polygons()) {
            Kit::Path path;
            path.move_to(polygon.points[0].x, polygon.points[0].y);
            for (std::size_t i = 1; i < polygon.points.size(); ++i)
                path.line_to(polygon.points[i].x, polygon.points[i].y);
            path.close();
            paint.set_colour(polygon.colour);
            canvas.draw_path(path, paint);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * polygons().size()));
}

void cairo_fill_paths(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 1024);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) {
        for (const Polygon& polygon : polygons()) {
            cairo_new_path(cr);
            cairo_move_to(cr, polygon.points[0].x, polygon.points[0].y);
            for (std::size_t i = 1; i < polygon.points.size(); ++i)
                cairo_line_to(cr, polygon.points[i].x, polygon.points[i].y);
            cairo_close_path(cr);
            const Kit::Colour c = polygon.colour;
            // Cairo takes straight components from 0 to 1, so a byte of 255 becomes 1.0, and it
            // premultiplies by alpha itself.
            cairo_set_source_rgba(cr, Kit::red_of(c) / 255.0, Kit::green_of(c) / 255.0, Kit::blue_of(c) / 255.0,
                Kit::alpha_of(c) / 255.0);
            cairo_fill(cr);
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * polygons().size()));
}

const std::vector<std::uint8_t>& md5_input()
{
    static const std::vector<std::uint8_t> bytes = straight_picture(true);
    return bytes;
}

void engine_md5(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Kit::md5(md5_input().data(), md5_input().size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * md5_input().size()));
}

void openssl_md5(benchmark::State& state)
{
    // The buffer has room for the largest digest OpenSSL knows; MD5 fills 16 bytes of it.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    for (auto _ : state) {
        EVP_Digest(md5_input().data(), md5_input().size(), digest, &length, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * md5_input().size()));
}

} // namespace

// The reporter's pairs in main refer to these benchmarks by function name, so a rename has to be
// made in both places.
BENCHMARK(engine_decode_png)->Unit(benchmark::kMillisecond);
BENCHMARK(libpng_simplified_png)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_decode_jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(libjpeg_plain_jpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_fill_paths)->Unit(benchmark::kMillisecond);
BENCHMARK(cairo_fill_paths)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_md5)->Unit(benchmark::kMillisecond);
BENCHMARK(openssl_md5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("The kit's decoders premultiply, the peers' do not (aim at least 0.9).\n");
    // These calls build the static data up front. polygons() and md5_input() are called inside
    // timed loops, where a first call would otherwise add the generation to the measurement.
    png_bytes();
    jpeg_bytes();
    polygons();
    md5_input();
    Ratio_reporter reporter(
        {
            { "engine_decode_png", "libpng_simplified_png" },
            { "engine_decode_jpeg", "libjpeg_plain_jpeg" },
            { "engine_fill_paths", "cairo_fill_paths" },
            { "engine_md5", "openssl_md5" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
