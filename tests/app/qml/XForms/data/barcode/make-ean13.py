#!/usr/bin/env python3
"""Writes an EAN-13 code as a greyscale PNG on a light page, optionally
turned by 90 degrees: make-ean13.py DIGITS OUT.png [--turned]."""
import struct, sys, zlib

L = ["0001101", "0011001", "0010011", "0111101", "0100011", "0110001", "0101111", "0111011", "0110111", "0001011"]
G = [c[::-1].translate(str.maketrans("01", "10")) for c in L]
R = [c.translate(str.maketrans("01", "10")) for c in L]
PARITY = ["LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG", "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"]


def modules(digits):
    left = "".join((L if p == "L" else G)[int(d)] for p, d in zip(PARITY[int(digits[0])], digits[1:7]))
    return "101" + left + "01010" + "".join(R[int(d)] for d in digits[7:]) + "101"


def main():
    digits, out, turned = sys.argv[1], sys.argv[2], "--turned" in sys.argv
    bars, scale, bar_height, width, height = modules(digits), 3, 120, 600, 400
    rows = []
    for y in range(height):
        row = bytearray([235] * width)
        if (height - bar_height) // 2 <= y < (height + bar_height) // 2:
            x0 = (width - len(bars) * scale) // 2
            for i, bit in enumerate(bars):
                if bit == "1":
                    row[x0 + i * scale:x0 + (i + 1) * scale] = bytes([0] * scale)
        rows.append(row)
    if turned:
        rows = [bytearray(rows[height - 1 - y][x] for y in range(height)) for x in range(width)]
        width, height = height, width
    raw = b"".join(b"\0" + bytes(r) for r in rows)
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d))
    with open(out, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


main()
