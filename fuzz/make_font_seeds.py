#!/usr/bin/env python3
"""Writes the starting corpus of fuzz_true_type into fuzz/seeds/fuzz_true_type: small valid
TrueType fonts built here (a missing glyph, a blank, two outlines and a composite made of
them), with short and long glyph offsets, a BMP and a full-range character map, and a
collection of two faces; and the monospaced face the program prints with, cut down to a
few glyphs, where fonts-dejavu-core is installed."""
import os
import struct
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds", "fuzz_true_type")


def simple_glyph(points, box):
    """One closed contour of on-curve points."""
    flags = bytes([1] * len(points))
    xs, ys, last = b"", b"", (0, 0)
    for x, y in points:
        xs += struct.pack(">h", x - last[0])
        ys += struct.pack(">h", y - last[1])
        last = (x, y)
    return struct.pack(">hhhhhH", 1, *box, len(points) - 1) + struct.pack(">H", 0) + flags + xs + ys


def composite_glyph(parts, box):
    out = struct.pack(">hhhhh", -1, *box)
    for i, (glyph, dx, dy) in enumerate(parts):
        flags = 0x0001 | 0x0002 | (0x0020 if i + 1 < len(parts) else 0)  # words, xy values
        out += struct.pack(">HHhh", flags, glyph, dx, dy)
    return out


def pad(b):
    return b + b"\0" * ((4 - len(b) % 4) % 4)


def font(long_loca, full_range, name=b"SeedMono"):
    glyphs = [
        simple_glyph([(50, 0), (550, 0), (550, 700), (50, 700)], (50, 0, 550, 700)),  # missing
        b"",  # space
        simple_glyph([(0, 0), (300, 700), (600, 0)], (0, 0, 600, 700)),  # A
        simple_glyph([(100, 0), (500, 0), (500, 100)], (100, 0, 500, 100)),  # bar
        composite_glyph([(2, 0, 0), (3, 0, -200)], (0, -200, 600, 700)),  # A with a bar
    ]
    glyf, offsets = b"", []
    for g in glyphs:
        offsets.append(len(glyf))
        glyf += g + (b"\0" if len(g) % 2 else b"")
    offsets.append(len(glyf))
    loca = b"".join(struct.pack(">I", o) if long_loca else struct.pack(">H", o // 2) for o in offsets)
    chars = {0x20: 1, 0x41: 2, 0x5F: 3, 0x100: 4}
    if full_range:
        groups = [(0x20, 0x20, 1), (0x41, 0x41, 2), (0x5F, 0x5F, 3), (0x100, 0x100, 4), (0x1F600, 0x1F600, 4)]
        sub = struct.pack(">HHIII", 12, 0, 16 + 12 * len(groups), 0, len(groups))
        sub += b"".join(struct.pack(">III", *g) for g in groups)
        cmap = struct.pack(">HHHHI", 0, 1, 3, 10, 12) + sub
    else:
        ends = sorted(chars) + [0xFFFF]
        n = len(ends)
        sub = struct.pack(">HHHHHHH", 4, 0, 0, 2 * n, 0, 0, 0)
        sub += b"".join(struct.pack(">H", e) for e in ends) + b"\0\0"
        sub += b"".join(struct.pack(">H", e) for e in ends)
        sub += b"".join(struct.pack(">H", ((chars[e] - e) & 0xFFFF) if e in chars else 1) for e in ends)
        sub += b"\0\0" * n
        sub = sub[:2] + struct.pack(">H", len(sub)) + sub[4:]
        cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                       0, -200, 600, 800, 0, 8, 2, 1 if long_loca else 0, 0)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 0, 600, 0, 0, 600, 1, 0, 0,
                       0, 0, 0, 0, 0, 3)
    hmtx = struct.pack(">HhHhHh", 600, 50, 600, 0, 600, 0) + struct.pack(">hh", 100, 0)
    maxp = struct.pack(">IH", 0x00005000, len(glyphs))
    name_rec = struct.pack(">HHHHHH", 1, 0, 0, 6, len(name), 0)
    name_table = struct.pack(">HHH", 0, 1, 6 + 12) + name_rec + name
    tables = {b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx,
              b"loca": loca, b"maxp": maxp, b"name": name_table}
    return tables


def file_of(tables, base=0):
    n = len(tables)
    out = struct.pack(">IHHHH", 0x00010000, n, 16 * 4, 2, n * 16 - 64)
    at = base + 12 + 16 * n
    body = b""
    for tag in sorted(tables):
        t = tables[tag]
        out += tag + struct.pack(">III", 0, at + len(body), len(t))
        body += pad(t)
    return out + body


def collection(faces):
    header = 12 + 4 * len(faces)
    out, offsets, at = b"", [], header
    for tables in faces:
        f = file_of(tables, at)
        offsets.append(at)
        out += f
        at += len(f)
    return b"ttcf" + struct.pack(">HHI", 1, 0, len(faces)) + b"".join(struct.pack(">I", o) for o in offsets) + out


def dejavu_cut():
    """The real face's tables with only the first few glyphs' outlines: glyph numbers, the
    character map and the metrics as they are, the file a few kilobytes."""
    path = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
    if not os.path.exists(path):
        return None
    data = open(path, "rb").read()
    n = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(n):
        tag, _, off, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag] = data[off:off + length]
    keep = 40
    long_loca = struct.unpack(">h", tables[b"head"][50:52])[0] != 0
    size = 4 if long_loca else 2
    count = keep + 1
    loca = tables[b"loca"][:size * count]
    offsets = [struct.unpack(">I" if long_loca else ">H", loca[i * size:(i + 1) * size])[0] for i in range(count)]
    end = offsets[-1] * (1 if long_loca else 2)
    maxp = tables[b"maxp"][:4] + struct.pack(">H", keep) + tables[b"maxp"][6:]
    hhea = tables[b"hhea"][:34] + struct.pack(">H", keep)
    cut = {b"head": tables[b"head"], b"hhea": hhea, b"maxp": maxp, b"loca": loca,
           b"glyf": tables[b"glyf"][:end], b"hmtx": tables[b"hmtx"][:4 * keep],
           b"name": tables[b"name"][:400]}
    cmap = tables[b"cmap"]
    cut[b"cmap"] = cmap if len(cmap) < 8000 else cmap[:8000]
    return file_of(cut)


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        "short_loca_bmp": file_of(font(False, False)),
        "long_loca_full_range": file_of(font(True, True)),
        "collection": collection([font(False, False, b"FaceOne"), font(True, True, b"FaceTwo")]),
    }
    real = dejavu_cut()
    if real:
        seeds["dejavu_mono_cut"] = real
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
    print("wrote", len(seeds), "seeds to", OUT, file=sys.stderr)


if __name__ == "__main__":
    main()
