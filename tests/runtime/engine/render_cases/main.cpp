// render_case: draws a render case of tests/data/render and writes, checks
// or proposes its image.
//   render_case CASE.json OUT.png   the image, 8-bit RGBA
//   render_case --check CASE.json   against expected.png (and the case's
//                                   Cairo reference and colour samples); on
//                                   failure actual.png and diff.png under
//                                   the failures folder
//   render_case --update CASE.json  expected.candidate.png and review.png
//                                   beside the case, for a person to review,
//                                   naming the samples the candidate misses
//   render_case --pick CASE.json    the pick ids at the case's "pick" point,
//                                   on one line
// Exit 0 on success, 1 on a mismatch, 2 for a case that cannot be run.
#include "Render_case.h"
#include "cairo_reference.h"
#include "case_reading.h"
#include "colour_samples.h"
#include "hb_view_reference.h"
#include "image_comparison.h"
#include "kinds.h"
#include "png_files.h"

#include "common/json/JSON_value.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/Colour.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

using namespace Render_cases;
using Vexa_runtimecore::Kit::Bitmap;

constexpr int exit_mismatch = 1;
constexpr int exit_cannot_run = 2;

// Gives the image its size and background, then hands it to the kind's drawing function, as
// Render_function expects. The other kind in check_agreement is drawn this way too, so both start
// from the same pixels.
void render(const Render_case& c, const Kind_table& table, const Render_kind& kind, Bitmap& image)
{
    if (!image.allocate(c.width, c.height))
        throw Case_error("no memory for the image");
    // The case stores red, green, blue, alpha, while argb takes alpha first: a background of 255,
    // 0, 0, 128 is passed as 128, 255, 0, 0.
    image.erase(Vexa_runtimecore::Kit::argb(c.background[3], c.background[0], c.background[1], c.background[2]));
    const auto draw = table.render_function(kind);
    if (!draw)
        throw Case_error("kind \"" + c.kind + "\" draws nothing");
    draw(c, image);
}

// An unset or empty variable falls back to a folder under the working directory. A kind's name may
// hold a slash, so "labels/placement" adds two folder levels above the case's name.
std::string failures_folder(const Render_case& c)
{
    const char* root = std::getenv("TALLYFORM_RENDER_FAILURES");
    return std::string(root && *root ? root : "render_failures") + "/" + c.kind + "/" + c.name;
}

void report(const std::string& what, const Comparison& comparison)
{
    // The pixel counts are left out for images of different sizes.
    if (!comparison.same_size) {
        std::cout << what << ": sizes differ\n";
        return;
    }
    std::cout << what << ": " << comparison.interior_failures << " of " << comparison.interior_pixels
              << " interior pixels beyond tolerance, " << comparison.edge_differences << " of "
              << comparison.edge_pixels << " edge pixels beyond tolerance\n";
}

// Every sample the image misses, one line each; true when it misses none.
bool report_samples(const std::vector<Colour_sample>& samples, const Bitmap& image)
{
    const auto failures = failed_colour_samples(samples, image);
    for (const auto& failure : failures)
        std::cout << failure << "\n";
    return failures.empty();
}

// Runs each comparison even after one has failed, so a single run prints all the results. Images
// are written only on failure, and the return value is the exit code.
int check(const Render_case& c, const std::vector<Colour_sample>& samples, const Bitmap& actual)
{
    bool passed = true;
    const auto expected = read_png(c.folder + "/expected.png");
    Comparison with_expected;
    // A missing expected.png fails the check but does not end it: the references and colour
    // samples below are still compared.
    if (!expected) {
        std::cout << c.file << ": no readable expected.png (review a candidate made with --update)\n";
        passed = false;
    } else {
        with_expected = compare_images(*expected, actual, c.tolerance);
        report("expected.png", with_expected);
        passed = with_expected.passed;
    }
    Bitmap reference;
    // A false return means there is no Cairo reference to compare with, which leaves the result as
    // it was.
    if (draw_cairo_reference(c, reference)) {
        Tolerance against_cairo;
        // Only the edge share is taken from the case; the rest of the tolerance stays at its
        // defaults, so a case that loosens the others for expected.png does not loosen them here.
        against_cairo.edge_share = c.tolerance.edge_share;
        const auto with_cairo = compare_images(reference, actual, against_cairo);
        report("Cairo reference", with_cairo);
        passed = passed && with_cairo.passed;
    }
    std::vector<std::string> text_failures;
    Bitmap text_reference;
    if (check_hb_view_reference(c, actual, text_failures, text_reference)) {
        for (const auto& failure : text_failures)
            std::cout << failure << "\n";
        if (text_failures.empty())
            std::cout << "hb_view reference: ink box and glyph stems agree\n";
        passed = passed && text_failures.empty();
    }
    // The samples are reported first in this expression on purpose of order: with passed on the
    // left, an earlier failure would skip the call and its output.
    passed = report_samples(samples, actual) && passed;
    if (passed)
        return 0;
    const auto folder = failures_folder(c);
    std::error_code ignored;
    // The error code overload keeps a folder that cannot be made from throwing, so the result is
    // still reported as a mismatch.
    std::filesystem::create_directories(folder, ignored);
    write_png(actual, folder + "/actual.png");
    if (!text_failures.empty())
        write_png(text_reference, folder + "/hb_view.png");
    if (expected) {
        Bitmap diff;
        difference_image(*expected, actual, 8, diff);
        // The difference image can come back without pixels, and then there is nothing to write.
        if (diff.has_pixels())
            write_png(diff, folder + "/diff.png");
    }
    std::cout << "images in " << folder << "\n";
    return exit_mismatch;
}

// A kind that agrees with another: the other's drawing of the same case
// matches inside its areas of one colour within 1 per channel, edges free,
// and the boxes of ink (alpha of at least half) match within a pixel, two
// where the symbol strokes a line.
bool check_agreement(const Render_case& c, const Kind_table& table, const Render_kind& kind, const Bitmap& actual)
{
    if (kind.agrees_with.empty())
        return true;
    const auto* other = table.find(kind.agrees_with);
    if (!other)
        throw Case_error("kind \"" + kind.agrees_with + "\" is not known");
    // A copy under the other kind's name, so that code reading the case's kind sees the one being
    // drawn. The case itself stays unchanged.
    Render_case as_other = c;
    as_other.kind = other->name;
    Bitmap theirs;
    render(as_other, table, *other, theirs);
    Tolerance interior_only { 1, 255, 1.0 };
    const auto comparison = compare_images(theirs, actual, interior_only);
    report(other->name, comparison);
    const auto symbol = c.member("symbol");
    const std::string text = symbol ? symbol->to_string() : std::string();
    // Searches the symbol's whole JSON text, so a line symbol nested inside another, such as a
    // fill's outline, also gives the wider slack. A case without "symbol" gets 1.
    const int slack = text.find("vexaSLS") != std::string::npos ? 2 : 1;
    const auto a = ink_box(theirs, 128);
    const auto b = ink_box(actual, 128);
    // Edge pixels are free in the comparison above, so the boxes are what holds the outer extent
    // together. Left sides at 10 and 12 agree with a slack of 2 but not of 1, and an empty box
    // agrees only with another empty one.
    const bool boxes_agree = a.empty() == b.empty() && std::abs(a.left - b.left) <= slack
        && std::abs(a.top - b.top) <= slack && std::abs(a.right - b.right) <= slack
        && std::abs(a.bottom - b.bottom) <= slack;
    std::cout << other->name << " ink box " << a.left << "," << a.top << "-" << a.right << "," << a.bottom << ", here "
              << b.left << "," << b.top << "-" << b.right << "," << b.bottom << "\n";
    return comparison.passed && boxes_agree;
}

// expected | candidate | difference × 8, side by side.
void write_review(const Render_case& c, const Bitmap* expected, const Bitmap& candidate)
{
    Bitmap review;
    // The review sheet is an extra: without memory for it the function just returns, and the
    // candidate written earlier remains.
    if (!review.allocate(candidate.width() * 3, candidate.height()))
        return;
    Vexa_runtimecore::Kit::Canvas canvas(review);
    // For a candidate 200 wide the sheet is 600 wide, with expected at 0, candidate at 200 and
    // difference at 400. Without an expected image of the same size the outer two panels stay
    // undrawn, and the candidate keeps its place in the middle.
    if (expected && expected->width() == candidate.width() && expected->height() == candidate.height()) {
        canvas.draw_bitmap(*expected, 0, 0, nullptr);
        Bitmap diff;
        difference_image(*expected, candidate, 8, diff);
        canvas.draw_bitmap(diff, static_cast<float>(2 * candidate.width()), 0, nullptr);
    }
    canvas.draw_bitmap(candidate, static_cast<float>(candidate.width()), 0, nullptr);
    write_png(review, c.folder + "/review.png");
}

void print_ids(const std::vector<std::uint64_t>& ids)
{
    // The space goes before each id but the first, so the line has no trailing blank; an empty
    // list prints just a line end.
    for (std::size_t i = 0; i < ids.size(); ++i)
        std::cout << (i ? " " : "") << ids[i];
    std::cout << "\n";
}

// The mode string steers the rest: it stays empty for plain drawing to a file. A first argument
// that begins with a dash but is no known option ends in the usage text instead of being opened as
// a case.
int run(int argc, char** argv)
{
    std::string mode;
    std::string case_file;
    std::string out_file;
    if (argc == 3
        && (std::string(argv[1]) == "--check" || std::string(argv[1]) == "--update"
            || std::string(argv[1]) == "--pick")) {
        mode = argv[1];
        case_file = argv[2];
    } else if (argc == 3 && argv[1][0] != '-') {
        case_file = argv[1];
        out_file = argv[2];
    } else {
        std::cerr
            << "usage: render_case CASE.json OUT.png | --check CASE.json | --update CASE.json | --pick CASE.json\n";
        return exit_cannot_run;
    }
    Kind_table table;
    // All kinds are registered before the case is read, since growing the table's vector later
    // would invalidate pointers to its entries.
    register_render_kinds(table);
    Bitmap image;
    Render_case c;
    std::vector<Colour_sample> samples;
    try {
        const Render_kind* kind = nullptr;
        c = read_render_case(case_file, table, kind);
        // Picking returns before anything is drawn and prints only the ids, so its output can be
        // read as one line.
        if (mode == "--pick") {
            if (!kind->pick)
                throw Case_error("kind \"" + c.kind + "\" picks nothing");
            print_ids(kind->pick(c));
            return 0;
        }
        samples = colour_samples_of(c);
        render(c, table, *kind, image);
        // When drawing, checking or updating, a case with a pick point also prints its ids, marked
        // "pick:" to stand apart from the other output.
        if (kind->pick && c.member("pick")) {
            std::cout << "pick:";
            print_ids(kind->pick(c));
        }
    } catch (const Case_error& e) {
        // Case_error has its own handler ahead of the general one, so a faulty case is told apart
        // from a failure inside the drawing code. Both give exit code 2.
        std::cout << "render_case: " << case_file << ": " << e.what() << "\n";
        return exit_cannot_run;
    } catch (const std::exception& e) {
        std::cout << "render_case: " << case_file << ": drawing failed: " << e.what() << "\n";
        return exit_cannot_run;
    }
    if (mode.empty()) {
        if (!write_png(image, out_file)) {
            std::cout << "render_case: " << out_file << ": cannot be written\n";
            return exit_cannot_run;
        }
        return 0;
    }
    if (mode == "--check") {
        // Drawing the agreeing kind and comparing references happen outside the try block above,
        // so their Case_error needs a handler here to end in exit code 2 as well.
        try {
            const int checked = check(c, samples, image);
            // Runs even when check has already failed, so its report is printed too. A
            // disagreement gives exit code 1; otherwise the result of check stands.
            if (!check_agreement(c, table, *table.find(c.kind), image))
                return exit_mismatch;
            return checked;
        } catch (const Case_error& e) {
            std::cout << "render_case: " << case_file << ": " << e.what() << "\n";
            return exit_cannot_run;
        }
    }
    // The candidate goes to a file of its own and expected.png is only read, so accepting a new
    // image remains a separate step.
    if (!write_png(image, c.folder + "/expected.candidate.png")) {
        std::cout << "render_case: " << c.folder << ": the candidate cannot be written\n";
        return exit_cannot_run;
    }
    const auto expected = read_png(c.folder + "/expected.png");
    write_review(c, expected.get(), image);
    // The result is not used: missed samples are printed for the person reviewing, and the exit
    // code stays 0.
    report_samples(samples, image);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return run(argc, argv);
}
