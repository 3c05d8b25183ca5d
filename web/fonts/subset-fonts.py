#!/usr/bin/python3
"""Cuts the game's fonts down to the characters it can show, for the browser download.

WenQuanYi Micro Hei keeps the 3755 level-1 characters of GB 2312 plus every character of both
text tables and of the strings in the sources; DejaVu Sans (regular and bold) keeps the Latin,
punctuation and symbol blocks plus the same characters. The result is checked before it is
written: a character either table uses that the full font draws must be in its cut-down copy.

  subset-fonts.py --root REPO --out DIR [--stamp FILE]   cut (only when the set changed), check
  subset-fonts.py --root REPO --out DIR --check          check fonts already cut; exit 1 if short
"""
import argparse
import glob
import hashlib
import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

WQY = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
DEJAVU = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
DEJAVU_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
# (source, face index, file written)
FONTS = [(WQY, 0, "wqy-microhei.ttf"), (DEJAVU, 0, "DejaVuSans.ttf"), (DEJAVU_BOLD, 0, "DejaVuSans-Bold.ttf")]

LATIN_AND_SYMBOLS = [
    (0x20, 0x7E), (0xA0, 0x17F),       # ASCII, Latin-1, Latin Extended-A
    (0x2000, 0x206F), (0x20A0, 0x20BF),  # punctuation, currency
    (0x2190, 0x21FF), (0x2200, 0x22FF),  # arrows, mathematical operators
    (0x2300, 0x23FF), (0x25A0, 0x25FF),  # technical, geometric shapes
    (0x2600, 0x26FF), (0x2700, 0x27BF),  # symbols, dingbats
]
CJK_PUNCTUATION = [(0x3000, 0x303F), (0xFF00, 0xFFEF)]


def table_texts(root):
    """Every character of the text tables (both languages), as one string per table."""
    out = {}
    for path in sorted(glob.glob(os.path.join(root, "assets", "Localization", "*.csv"))):
        with open(path, encoding="utf-8-sig") as f:
            out[os.path.basename(path)] = f.read()
    if len(out) < 2:
        sys.exit("subset-fonts: expected both text tables under assets/Localization, found %d" % len(out))
    return out


def source_characters(root):
    """Non-ASCII characters written in the sources (button symbols, fallback texts)."""
    chars = set()
    for pattern in ("src/**/*.cpp", "src/**/*.h"):
        for path in glob.glob(os.path.join(root, pattern), recursive=True):
            with open(path, encoding="utf-8", errors="ignore") as f:
                chars.update(c for c in f.read() if ord(c) > 0x7E)
    return chars


def gb2312_level1():
    chars = set()
    for hi in range(0xB0, 0xD8):
        for lo in range(0xA1, 0xFF):
            try:
                chars.add(bytes([hi, lo]).decode("gb2312"))
            except UnicodeDecodeError:
                pass  # the last row stops at 0xD7F9
    return chars


def ranges(spans):
    return {chr(c) for a, b in spans for c in range(a, b + 1)}


def drawable(chars):
    return {c for c in chars if c.isprintable() or c == "\u3000"}


def cmap_of(path, index=0):
    font = TTFont(path, fontNumber=index, lazy=True)
    try:
        return set(font.getBestCmap().keys())
    finally:
        font.close()


def wanted_sets(root):
    used = set()
    for text in table_texts(root).values():
        used.update(text)
    used = drawable(used | source_characters(root))
    chinese = used | gb2312_level1() | ranges(LATIN_AND_SYMBOLS[:1]) | ranges(CJK_PUNCTUATION)
    latin = used | ranges(LATIN_AND_SYMBOLS)
    return {"wqy-microhei.ttf": chinese, "DejaVuSans.ttf": latin, "DejaVuSans-Bold.ttf": latin}


def check(root, out_dir):
    """Names of characters of the tables that a full font draws but its subset lacks."""
    missing = []
    tables = table_texts(root)
    for source, index, name in FONTS:
        full = cmap_of(source, index)
        cut_path = os.path.join(out_dir, name)
        if not os.path.exists(cut_path):
            missing.append("%s: not written" % name)
            continue
        cut = cmap_of(cut_path)
        for table, text in tables.items():
            lost = sorted({c for c in drawable(set(text)) if ord(c) in full and ord(c) not in cut})
            if lost:
                missing.append("%s lacks %d characters of %s: %s" % (name, len(lost), table, "".join(lost[:40])))
    # Characters no font draws at all cannot be shown on the desktop either; say so, once.
    covered = set()
    for source, index, _ in FONTS:
        covered |= cmap_of(source, index)
    for table, text in tables.items():
        nowhere = sorted({c for c in drawable(set(text)) if ord(c) not in covered})
        if nowhere:
            print("subset-fonts: note: %s uses characters no game font has: %s" % (table, "".join(nowhere)))
    return missing


def cut(source, index, chars, target):
    logging.getLogger("fontTools.subset").setLevel(logging.ERROR)  # tables it drops on purpose
    options = subset.Options()
    options.font_number = index
    options.hinting = False          # stb_truetype does not hint
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.layout_features = ["*"]
    font = subset.load_font(source, options)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=[ord(c) for c in chars])
    sub.subset(font)
    tmp = target + ".tmp"
    subset.save_font(font, tmp, options)
    font.close()
    os.replace(tmp, target)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--stamp")
    ap.add_argument("--check", action="store_true")
    args = ap.parse_args()

    if args.check:
        missing = check(args.root, args.out)
        for line in missing:
            print("subset-fonts: " + line, file=sys.stderr)
        n = sum(len(drawable(set(t))) for t in table_texts(args.root).values())
        print("subset-fonts: %s (%d characters of the text tables checked against %d fonts)"
              % ("FAILED" if missing else "ok", n, len(FONTS)))
        return 1 if missing else 0

    os.makedirs(args.out, exist_ok=True)
    sets = wanted_sets(args.root)
    digest = hashlib.sha256(repr(sorted((k, "".join(sorted(v))) for k, v in sets.items())).encode()).hexdigest()
    charset_file = os.path.join(os.path.dirname(os.path.abspath(args.out)), "fonts-charset.sha256")
    have_all = all(os.path.exists(os.path.join(args.out, name)) for _, _, name in FONTS)
    previous = open(charset_file).read().strip() if os.path.exists(charset_file) else ""
    if not (have_all and previous == digest):
        for source, index, name in FONTS:
            cut(source, index, sets[name], os.path.join(args.out, name))
        missing = check(args.root, args.out)
        if missing:
            for line in missing:
                print("subset-fonts: " + line, file=sys.stderr)
            return 1
        with open(charset_file, "w") as f:
            f.write(digest + "\n")
        sizes = ", ".join("%s %d KB" % (name, os.path.getsize(os.path.join(args.out, name)) // 1024)
                          for _, _, name in FONTS)
        print("subset-fonts: " + sizes)
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write(digest + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
