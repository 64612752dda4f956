#!/usr/bin/env python3
"""Writes a large INI file for the INI benchmark: SECTIONS sections of five keys each,
each with a comment line before it, CR LF line ends, and section MAINWINDOW (with the
five window keys) in the middle. About 14 MB with the default 100,000 sections.

Usage: gen_ini.py OUTPUT [SECTIONS]
"""
import sys


def main():
    out = sys.argv[1]
    sections = int(sys.argv[2]) if len(sys.argv) > 2 else 100_000
    middle = sections // 2
    parts = []
    for i in range(sections):
        if i == middle:
            parts.append("; window of the companion\r\n[MAINWINDOW]\r\n"
                         "WIDTH=1024\r\nHEIGHT=768\r\nLEFT=10\r\nTOP=20\r\nSTATE=2\r\n")
            continue
        parts.append(
            f"; recent document group {i:06d}\r\n"
            f"[Document{i:06d}]\r\n"
            f"Path=C:\\Dane\\Faktury\\f{i:06d}.fb\r\n"
            f"Opened=2024-01-{i % 28 + 1:02d} 12:{i % 60:02d}\r\n"
            f"Zoom={50 + i % 150}\r\n"
            f"Page={i % 97}\r\n"
            f"Flags=0x{i * 2654435761 % 2**32:08X}\r\n")
    with open(out, "w", newline="", encoding="ascii") as f:
        f.write("".join(parts))


if __name__ == "__main__":
    main()
