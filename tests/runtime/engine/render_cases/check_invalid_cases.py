#!/usr/bin/env python3
"""Every case of the invalid folder is refused by render_case with exit 2 and
one line "render_case: <file>: <reason>" holding the reason of the table."""
import pathlib
import subprocess
import sys

REASONS = {
    "view_shape_differs": '"view" aspect differs from the size\'s',
    "highlight_on_canvas": '"selected" and "highlight" are drawn on the "display_list" path only',
    "missing_description": 'missing member "description"',
    "missing_geometry": 'missing member "geometry"',
    "not_json": "not valid JSON",
    "null_symbol": '"symbol" reads as null',
    "override_colour_channel": '"override_colour" channel outside 0...255',
    "path_not_drawn": 'path "vulkan" is not drawn by kind "cim/canvas"',
    "reference_unknown": 'unknown reference "skia"',
    "sample_colour_short": "sample 0 colour is not an array of 4 numbers",
    "sample_outside": "sample 1 x outside 0...7",
    "size_too_large": "size outside 1...512",
    "size_zero": "size outside 1...512",
    "text_geometry_not_point": '"geometry" is not a point',
    "tolerance_word": '"tolerance" is neither "exact" nor an object',
    "unknown_kind": 'unknown kind "cim/nothing"',
    "unknown_member": 'unknown member "symbol_scal"',
    "tiles_view_between_levels": "the view's resolution is none of the cache's levels",
    "tiles_colour_and_bytes": 'a tile needs either "color" or "bytes"',
    "labels_steps_word": '"steps" is neither a number nor "done"',
    "labels_steps_fraction": '"steps" is not a whole number from 0 to 1000',
    "features_rows_missing": 'a feature layer needs "layer_json" and "rows"',
    "features_selected_fraction": 'a "selected" id is not a whole number',
    "features_time_extent_reversed": '"time_extent" ends before it starts',
    "features_layer_json_table": "the feature layer cannot be made: JSON does not describe a feature layer.",
}


def main():
    runner, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    failures = 0
    files = sorted(folder.glob("*.json"))
    if {f.stem for f in files} != set(REASONS):
        print("the invalid cases and the table differ")
        return 1
    for case in files:
        for mode in (["--check", str(case)], [str(case), str(case) + ".png"]):
            run = subprocess.run([runner, *mode], capture_output=True, text=True, timeout=60)
            lines = run.stdout.splitlines()
            expected = f"render_case: {case}: {REASONS[case.stem]}"
            if run.returncode != 2 or len(lines) != 1 or not lines[0].startswith(expected):
                print(f"{case.name} {mode[0]}: exit {run.returncode}, output {run.stdout!r}")
                failures += 1
            if pathlib.Path(str(case) + ".png").exists():
                print(f"{case.name}: an image was written")
                failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
