"""Writes the sample host's Thread.xlsx and Clearance.xlsx.

Usage: write_workbooks.py FOLDER

The figures are worked out from the formulas and tolerances of the public standards named below. They are sample data:
check them against those standards before making anything to them.
"""

import sys
from pathlib import Path

from openpyxl import Workbook

# Of a 60-degree thread, as fractions of the pitch: how far each diameter lies below the one before it.
MAJOR_TO_PITCH = 0.649519
MAJOR_TO_MINOR = 1.082532
PITCH_TO_ROOT = 0.616

PARALLEL_TITLES = [
    "Size", "Suffix", "Designation", "Custom designation", "Pitch or TPI",
    "Class", "Major max", "Major min", "Pitch max", "Pitch min", "Minor max", "Minor min", "Blank diameter",
    "Class", "Minor min", "Minor max", "Pitch min", "Pitch max", "Major min", "Major max", "Tap drill",
    "Thread depth", "Runout",
]
PARALLEL_GROUPS = [None] * 5 + ["External"] + [None] * 7 + ["Internal"]

TAPER_TITLES = [
    "Designation", "Custom designation", "Outside diameter", "TPI", "Pitch", "Diameter at small end",
    "Hand-tight length", "Hand-tight diameter", "Effective length", "Effective diameter",
    "Wrench length", "Wrench diameter", "Vanish length", "Overall length", "Complete length", "Complete diameter",
    "Thread height", "Increase per thread", "Minor diameter", "Tap drill", "Thread depth", "Runout",
]

CLEARANCE_TITLES = [
    "Fastener", "Size", "Diameter", "Close fit", "Normal fit", "Loose fit", "Counterbore diameter", "Counterbore depth",
]

# ISO 261 and ISO 965, classes 6g and 6H: diameter, pitch, whether that is the coarse pitch, tap drill; then in
# micrometres the allowance and the tolerances of the bolt's major and pitch and the nut's minor and pitch diameters.
METRIC = [
    (3, 0.5, True, 2.5, 20, 106, 75, 140, 100),
    (4, 0.7, True, 3.3, 22, 140, 90, 180, 118),
    (5, 0.8, True, 4.2, 24, 150, 95, 200, 125),
    (6, 1, True, 5, 26, 180, 112, 236, 150),
    (8, 1.25, True, 6.8, 28, 212, 118, 265, 160),
    (8, 1, False, 7, 26, 180, 112, 236, 150),
    (10, 1.5, True, 8.5, 32, 236, 132, 300, 180),
    (10, 1.25, False, 8.8, 28, 212, 118, 265, 160),
    (12, 1.75, True, 10.2, 34, 265, 150, 335, 200),
    (16, 2, True, 14, 38, 280, 160, 375, 212),
    (20, 2.5, True, 17.5, 42, 335, 170, 450, 224),
]

# ASME B1.1: name, diameter, threads per inch, series, tap drill.
UNIFIED = [
    ("1/4", 0.25, 20, "UNC", 0.201),
    ("1/4", 0.25, 28, "UNF", 0.213),
    ("5/16", 0.3125, 18, "UNC", 0.257),
    ("3/8", 0.375, 16, "UNC", 0.3125),
    ("3/8", 0.375, 24, "UNF", 0.332),
    ("1/2", 0.5, 13, "UNC", 0.4219),
    ("1/2", 0.5, 20, "UNF", 0.4531),
    ("3/4", 0.75, 10, "UNC", 0.6562),
]

# ASME B1.20.1: name, outside diameter, threads per inch, hand-tight length, tap drill.
PIPE = [
    ("1/8", 0.405, 27, 0.1615, 0.332),
    ("1/4", 0.54, 18, 0.2278, 0.438),
    ("3/8", 0.675, 18, 0.24, 0.562),
    ("1/2", 0.84, 14, 0.32, 0.703),
    ("3/4", 1.05, 14, 0.339, 0.906),
    ("1", 1.315, 11.5, 0.4, 1.141),
]

# ISO 273 and ASME B18.2.8: size, diameter, close, normal and loose hole; then the counterbore for a socket head.
METRIC_HOLES = [
    ("M3", 3, 3.2, 3.4, 3.6, 6.5),
    ("M4", 4, 4.3, 4.5, 4.8, 8),
    ("M5", 5, 5.3, 5.5, 5.8, 10),
    ("M6", 6, 6.4, 6.6, 7, 11),
    ("M8", 8, 8.4, 9, 10, 15),
    ("M10", 10, 10.5, 11, 12, 18),
    ("M12", 12, 13, 13.5, 14.5, 20),
]
INCH_HOLES = [
    ("1/4", 0.25, 0.266, 0.281, 0.297, 0.4375),
    ("5/16", 0.3125, 0.328, 0.344, 0.359, 0.5312),
    ("3/8", 0.375, 0.391, 0.406, 0.422, 0.625),
    ("1/2", 0.5, 0.531, 0.562, 0.609, 0.8125),
]


def rounded(values, digits):
    return [round(value, digits) for value in values]


def external_limits(diameter, pitch, allowance, major_tolerance, pitch_tolerance):
    major = diameter - allowance
    effective = major - MAJOR_TO_PITCH * pitch
    least_effective = effective - pitch_tolerance
    return [major, major - major_tolerance, effective, least_effective,
            major - MAJOR_TO_MINOR * pitch, least_effective - PITCH_TO_ROOT * pitch]


def internal_limits(diameter, pitch, minor_tolerance, pitch_tolerance):
    """The standards give a nut no greatest major diameter, so there are only five."""
    minor = diameter - MAJOR_TO_MINOR * pitch
    effective = diameter - MAJOR_TO_PITCH * pitch
    return [minor, minor + minor_tolerance, effective, effective + pitch_tolerance, diameter]


def metric_rows():
    for diameter, pitch, coarse, drill, *micrometres in METRIC:
        tolerances = [value / 1000 for value in micrometres]
        yield [diameter, None, f"M{diameter}x{pitch}", f"M{diameter}" if coarse else None, pitch,
               "6g", *rounded(external_limits(diameter, pitch, *tolerances[:3]), 3), None,
               "6H", *rounded(internal_limits(diameter, pitch, *tolerances[3:]), 3), None, drill,
               1.5 * diameter, 4 * pitch]


def unified_rows():
    for name, diameter, tpi, series, drill in UNIFIED:
        pitch = 1 / tpi
        fineness = pitch ** (2 / 3)
        tolerance = 0.0015 * diameter ** (1 / 3) + 0.0015 * diameter ** 0.5 + 0.015 * fineness
        # The second class of a thread leaves its size and designation blank, which repeats them.
        classes = [
            (2, [diameter, None, f"{name}-{tpi} {series}"], 0.3, 1, 0.25 * pitch - 0.4 * pitch ** 2),
            (3, [None] * 3, 0, 0.75, 0.05 * fineness + 0.03 * pitch / diameter - 0.002),
        ]
        for number, names, allowance, share, minor_tolerance in classes:
            external = external_limits(diameter, pitch, allowance * tolerance, 0.06 * fineness, share * tolerance)
            internal = internal_limits(diameter, pitch, minor_tolerance, 1.3 * share * tolerance)
            yield [*names, None, tpi,
                   f"{number}A", *rounded(external, 4), None,
                   f"{number}B", *rounded(internal, 4), None, drill,
                   *rounded([1.5 * diameter, 4 * pitch], 4)]


def pipe_rows():
    for name, outside, tpi, hand_tight, drill in PIPE:
        pitch = 1 / tpi
        small_end = outside - (0.05 * outside + 1.1) * pitch
        effective = (0.8 * outside + 6.8) * pitch
        wrench, vanish, complete, height = 3 * pitch, 3.47 * pitch, effective - 2 * pitch, 0.8 * pitch
        figures = [pitch, small_end,
                   hand_tight, small_end + hand_tight / 16, effective, small_end + effective / 16,
                   wrench, small_end - wrench / 16, vanish, effective + vanish, complete, small_end + complete / 16,
                   height, pitch / 16, small_end - height]
        yield [f"{name}-{tpi} NPT", None, outside, tpi, *rounded(figures, 5), drill, None, round(vanish, 4)]


def clearance_rows(holes):
    for index, (*hole, _) in enumerate(holes):
        yield [None if index else "Hexagon head", *hole]
    for index, (size, diameter, *diameters) in enumerate(holes):
        yield [None if index else "Socket head", size, diameter, *diameters, diameter]


def write(path, sheets):
    book = Workbook()
    book.remove(book.active)
    for name, rows in sheets.items():
        sheet = book.create_sheet(name)
        for row in rows:
            sheet.append(row)
    book.save(path)


def main(folder):
    folder.mkdir(parents=True, exist_ok=True)
    write(folder / "Thread.xlsx", {
        "ISO Metric": [["MP", "Metric", None, "Order 1"], PARALLEL_GROUPS, PARALLEL_TITLES, *metric_rows()],
        "Unified": [["IQ", "Inch", None, "Order 2"], PARALLEL_GROUPS, PARALLEL_TITLES, *unified_rows()],
        "NPT": [["ITN", None, None, "Order 3"], [], TAPER_TITLES, *pipe_rows()],
    })
    write(folder / "Clearance.xlsx", {
        "Metric": [["M", "Order 1"], [], CLEARANCE_TITLES, *clearance_rows(METRIC_HOLES)],
        "Inch": [["I", "Order 2"], [], CLEARANCE_TITLES, *clearance_rows(INCH_HOLES)],
    })


if __name__ == "__main__":
    main(Path(sys.argv[1]))
