#!/usr/bin/env python3
"""Writes the starting corpora of the fuzz targets into fuzz/seeds/<target>: for the
formatter targets realistic settings heads (sensible margins, the usual page lengths) in
front of the kinds of text people print; for the others, inputs a user's path meets
(keys through the screens, terminal sequences, names, paths, environment values)."""
import os
import sys

TEXTS = {
    "prose": b"The quick brown fox jumps over the lazy dog. " * 6 + b"\r\n\r\n"
    + b"A second paragraph, with commas, full stops - and dashes_and_underscores.\r\n",
    "source": b"#include <stdio.h>\n\nint main(void) {\n\tint i;\n\tfor (i = 0; i < 10; ++i)\n"
    b"\t\tprintf(\"%d\\n\", i);\n\treturn 0;\n}\n",
    "pages": b"page one\n\x0cpage two\nline\n\n\n\n\x0c\x0cafter two form feeds\n",
    "long_line": b"word " * 80 + b"\n" + b"x" * 300 + b"\n",
    "indented": b"    four blanks\n\t\ttwo tabs\n        \n   trailing   \n",
    "box": bytes([0xDA, 0xC4, 0xC4, 0xBF, 0x0A, 0xB3, 0x41, 0x42, 0xB3, 0x0A, 0xC0, 0xC4, 0xC4,
                  0xD9, 0x0A, 0xC9, 0xCD, 0xBB, 0x0A, 0xC8, 0xCD, 0xBC, 0x0A]),
    "controls": b"bold\x1bEon\x1bF off\x07 bell\x08 back\x0f small\x12\r\nlone CR\rthen LF\n\xff",
    "empty_lines": b"a\nb\n\n\n\nd\n" + b"\n" * 70 + b"end\n",
    "unix_and_dos": b"unix line\ndos line\r\nold mac\r\r\nmixed\n\r\n",
    "no_final_newline": b"the last line has no end",
}

# (mode, header, line numbers, filter, box, smart, lf strip, trim, delete left, compress,
#  left, right, page length, skip, range, chunk)
HEADS = [
    (1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 5, 85, 66, 6, 0, 96),
    (2, 1, 1, 0, 1, 0, 0, 0, 0, 0, 8, 88, 66, 6, 0, 17),
    (3, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 60, 0, 0, 3),
    (0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 10, 70, 3, 0, 0, 40),
    (1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 2, 40, 12, 2, 1, 1),
    (2, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 132, 72, 8, 1, 50),
]


def head(mode, header, numbers, filt, box, smart, strip, trim, delete, compress, left, right,
         length, skip, page_range, chunk):
    b0 = mode | filt << 2 | box << 3 | numbers << 4 | smart << 5 | strip << 6 | header << 7
    b1 = trim | delete << 1 | compress << 2  # bit 3 clear: margins within reason
    b4 = 0 if right == 0 else 1
    b5 = 0 if right == 0 else max(0, right - left - 20) % 120
    b9 = (1 | 1 << 1) if page_range else 0
    return bytes([b0, b1, left, 0, b4, b5, length - 1, skip, 1 | 4 << 1, b9, 1, 0xCD, chunk - 1])


# The reference target's head: mode bits, compress/smart/wild, margins, page, inspection,
# box table entry, form-feed code; byte 13 from C0h up makes the text UTF-8.
REFERENCE_HEADS = [
    bytes([0x00, 0x02, 0, 1, 60, 0, 0, 65, 8, 0, 0, 95, 1, 0, 0, 0]),
    bytes([0x10, 0x00, 8, 2, 40, 0, 0, 11, 2, 0, 0, 16, 1, 0, 0, 0]),
    bytes([0x23, 0x02, 4, 3, 10, 0, 0, 59, 0, 0, 0, 2, 9, 0, 0, 0]),
    bytes([0x48, 0x02, 0, 1, 0, 0, 0, 65, 8, 0, 0, 50, 1, 0xC0, 0, 0]),
    bytes([0x80, 0x00, 10, 1, 30, 0, 0, 65, 8, 0, 0, 200, 0x08, 0, 0, 3]),
    bytes([0x01, 0x06, 0x10, 0x00, 0x50, 0x00, 0x00, 0x40, 8, 66, 8, 7, 1, 0xFF, 0, 0]),
]
# Text of characters (last head byte 18h: to a code page 437 printer, 38h: to UTF-8 one);
# a byte from 80h up picks a character by its bits 5-6: in code page 437, beyond it, wide,
# or no valid sequence.
CHARS_HEADS = [
    bytes([0x00, 0x02, 0, 1, 60, 0, 0, 65, 8, 0, 0, 95, 1, 0, 0, 0x18]),
    bytes([0x10, 0x00, 8, 2, 10, 0, 0, 11, 2, 0, 0, 16, 1, 0, 0, 0x38]),
    bytes([0x03, 0x02, 0, 3, 0, 0, 0, 30, 0, 0, 0, 3, 1, 0, 0, 0x38]),
]
CHARS_TEXTS = {
    "mixed": b"Caf\x80 na\x8cve \xc0\xc1\xc2 wide\xc5\xc6 and \xe0bad\xe3 end\n" * 3
    + b"\xa0\xa1\xa2\xa3\xa4\xa5 \xa6\xa7\xa8\xa9\xaa\xab\r\n",
    "wide_lines": b"\xc0" * 70 + b"\n" + (b"ab\xc1\xc2, " * 12) + b"\n\t\xc3\xc4\n",
    "not_valid": b"\xe0\xe1\xe2\xe3\xe4\xe5\xe6\xe7\xe8 x\xe0\x80y\n\xe8start\n",
}

# Key bytes of the settings target (indexes into its key table) and config patches.
SETTINGS = {
    "print_menu_to_file": bytes([8, 40, 1, 4, 4, 1, 0, 0, 0]) + bytes([0]),
    "view_and_page": bytes([6, 46, 9, 9, 8, 0, 0]) + bytes([2]),
    "setup_screens": bytes([10, 31, 0, 27, 0, 29, 0, 30, 0, 0]) + bytes([0]),
    "copy_tagged": bytes([8, 2, 2, 18, 44, 1, 0, 0]) + bytes([0, 6, 0, 2, 0x2B, 1, 0]),
    "raw_record": bytes([2, 1, 0]) + bytes([1]) + bytes(range(256)) + bytes(106),
}

KEYS = {  # mode byte 2: known tokens; else raw bytes
    "tokens": bytes([3, 7]) + bytes([1, 0, 2, 4, 10, 5, 1, 5, 40, 20, 7, 9, 6, 4, 8, 2]),
    "raw_sequences": bytes([1, 3]) + b"\x1b[A\x1b[1;5B\x1bOP\x1b[<0;5;5M\x1b[<0;5;5m\x1b[M !!a\xc3\xa9\x1b",
    "meta_bytes": bytes([0, 9]) + b"\xe1\xe9x\x1b\x1bq",
}

NAMES = {
    "case_siblings": b"\x05A.txt/a.txt/README.TXT/readme.txt/Readme.Txt",
    "long_and_odd": b"\x33long name.txt/report-january.txt/report-february.txt/x.y.z/.hidden/CON/caf\xc3\xa9",
    "aliases": b"\xf0AB12CD~1/ab12cd~1/NAME./ name/~1",
}

PATHS = {  # op, piece count, pieces (indexes into the target's table)
    "make_and_enter": bytes([1, 2, 11, 0, 2, 1, 11, 2, 3, 0, 0, 2, 0, 2, 0, 1, 9]),
    "rename_around": bytes([3, 1, 9, 2, 6, 9, 3, 2, 0, 10, 1, 12, 4, 1, 9, 6, 1, 15]),
    "dots_and_drives": bytes([2, 4, 0, 0, 0, 0, 2, 2, 5, 2, 0, 3, 4, 2, 0, 0, 1, 13, 1, 14]),
}

ENVIRONMENT = {
    "ordinary": b"\x05" + b"1700000000\x00xterm\x0016\x00/tmp/qv cfg\x00printer.prn\x00/tmp",
    "odd": b"\x22" + b"+12\x00screen.xterm\x008\x00rel\r\ndir\x00cups:x\x00",
    "wide": b"\x09" + b"253402300799\x00tmux-256color\x00\x00\x00out\x00/",
}

COMMAND_LINE = {  # command, option picks, a record, a text
    "print_with_record": bytes([0x04, 3, 5, 12, 17]) + bytes(362) + b"hello\tworld\n\x0cpage two\n",
    "pages": bytes([0x02, 2, 1, 9]) + bytes(362) + b"a\n" * 100,
    "inspect": bytes([0x03, 0]) + bytes(362) + b"  one\n    two\n  three\n",
}

CUPS = {
    "known_lines": bytes([0x80, 0, 5, 8, 13, 16, 1]),
    "raw_ppd": bytes([0x00, 0x02]) + b"HP LaserJet\n*PPD-Adobe: \"4.3\"\n*cupsFilter: \"application/vnd.cups-raster 0 rastertohp\"\n",
}


def write(target, seeds):
    out = os.path.join("fuzz/seeds", target)
    os.makedirs(out, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


def main():
    chunk = {}
    for i, h in enumerate(HEADS):
        for name, text in TEXTS.items():
            chunk[f"{i}-{name}"] = head(*h) + text
    write("fuzz_format_chunk", chunk)
    write("fuzz_format_reference", {f"{i}-{name}": h + text for i, h in enumerate(REFERENCE_HEADS)
                                    for name, text in TEXTS.items()}
          | {f"chars{i}-{name}": h + text for i, h in enumerate(CHARS_HEADS)
             for name, text in CHARS_TEXTS.items()})
    write("fuzz_inspection", TEXTS)
    write("fuzz_view_draw", {name: bytes([0x06, 4, 2, 0, 1, 5]) + text for name, text in TEXTS.items()})
    write("fuzz_settings_record", SETTINGS)
    write("fuzz_key_decoder", KEYS)
    write("fuzz_dos_names", NAMES)
    write("fuzz_typed_paths", PATHS)
    write("fuzz_environment", ENVIRONMENT)
    write("fuzz_command_line", COMMAND_LINE)
    write("fuzz_cups_format", CUPS)
    write("fuzz_copy_plan", {  # a typed destination, the mode and target bytes, the file
        "copy_over": b"D:\\SUB\x00" + bytes([0x01, 0x05]) + TEXTS["prose"],
        "move_by_rename": b"..\\X\x00" + bytes([0x48, 0x06]) + TEXTS["source"],
        "full_disk": b"A:\x00" + bytes([0x04, 0x04]) + TEXTS["long_line"],
        "itself_by_link": b"\\\x00" + bytes([0x00, 0x13]) + TEXTS["pages"]})
    # moves, repeat, mode, [with mode C0h: steps - 1, read steps], the moves, runs of bytes;
    # a read step: 0 whole, 1 failed, n << 2 | 2 n/64 of it, n << 2 | 3 n bytes short;
    # mode bit 3: a step for each half of the file, else for each read in turn
    write("fuzz_view_window", {
        "pages": bytes([20, 6, 0x00]) + bytes([2, 2, 2, 3, 5, 4, 6, 1, 1, 0, 0, 3, 2, 5, 6, 4, 0, 1, 2, 3]) + b"abc\x10def\xf5",
        "near_half": bytes([12, 3, 0x0B]) + bytes([5, 1, 1, 6, 4, 2, 2, 3, 3, 1, 0, 5]) + b"x\x01yy\xf2",
        "failing": bytes([10, 9, 0xC3, 1, 0, 1]) + bytes([2, 2, 2, 5, 1, 4, 6, 3, 0, 1]) + b"line\x00\xf1",
        "short_reads": bytes([12, 8, 0xC0, 4, 0, 0, 40 << 2 | 2, 1 << 2 | 3, 0])
        + bytes([2, 2, 2, 1, 1, 1, 3, 1, 3, 5, 3, 4]) + b"ab\x00\xf5\x00\xf3cd\x00",
        "short_half": bytes([10, 3, 0xC8, 2, 0, 24 << 2 | 2, 2 << 2 | 3])
        + bytes([2, 0, 1, 1, 3, 6, 1, 3, 5, 1]) + b"\xf6\x00ab\x00\xf9\x00",
        "failing_for_good": bytes([8, 5, 0xE0, 2, 0, 0, 1]) + bytes([2, 6, 3, 5, 1, 0, 4, 2]) + b"\xf4\x00xy\x00"})


if __name__ == "__main__":
    main()
