#!/usr/bin/env python3
"""Writes the starting corpus of the formatter fuzz target: realistic settings heads
(sensible margins, the usual page lengths) in front of the kinds of text people print."""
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


def main(out):
    os.makedirs(out, exist_ok=True)
    for i, h in enumerate(HEADS):
        for name, text in TEXTS.items():
            with open(os.path.join(out, f"{i}-{name}"), "wb") as f:
                f.write(head(*h) + text)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "fuzz/seeds/fuzz_format_chunk")
