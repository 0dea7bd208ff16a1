#!/usr/bin/python3
"""Subsets the font files of the engine's font set for the browser page.

    web_fonts.py ASSETS_DIR OUT_DIR [--common-cjk]

Each face of ASSETS_DIR/engine/fonts.json is cut down to the characters every text of the authored
assets uses plus its script's common characters, and written under OUT_DIR at the path the font set
names (OUT_DIR/usr/share/...), so the page's file system holds it where the font set looks. A
face with preferred ranges (the CJK one) keeps kana, CJK punctuation, full-width forms and, with
--common-cjk, the 3755 common hanzi of GB 2312 level 1; the others keep Latin, Greek, Cyrillic
and the usual punctuation and symbols. A face in a collection is taken by its Index and written
alone (the font library finds it by family name). Hinting is dropped: glyphs are rasterised once
as distance fields.
"""
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

LATIN = [(0x20, 0x24F), (0x300, 0x36F), (0x370, 0x3FF), (0x400, 0x4FF), (0x1E00, 0x1EFF), (0x2000, 0x206F),
         (0x20A0, 0x20CF), (0x2100, 0x214F), (0x2190, 0x21FF), (0x2200, 0x22FF), (0x25A0, 0x25FF),
         (0x2600, 0x26FF), (0xFFFD, 0xFFFD)]
CJK = [(0x3000, 0x30FF), (0x31F0, 0x31FF), (0xFF00, 0xFFEF)]


def texts(folder):
    chars = set()

    def walk(v):
        if isinstance(v, str):
            chars.update(ord(c) for c in v)
        elif isinstance(v, list):
            for x in v:
                walk(x)
        elif isinstance(v, dict):
            for k, x in v.items():
                walk(k)
                walk(x)

    for root, _, files in os.walk(folder):
        for name in files:
            if name.endswith('.json'):
                with open(os.path.join(root, name), encoding='utf-8') as f:
                    walk(json.load(f))
    return chars


def gb2312_level1():
    chars = set()
    for hi in range(0xB0, 0xD8):
        for lo in range(0xA1, 0xFF):
            try:
                chars.add(ord(bytes([hi, lo]).decode('gb2312')))
            except UnicodeDecodeError:
                pass
    return chars


def cut(src, index, out, unicodes):
    options = subset.Options()
    options.hinting = False
    options.font_number = index
    font = TTFont(src, fontNumber=index, lazy=True) if src.endswith(('.ttc', '.otc')) else TTFont(src, lazy=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=unicodes)
    subsetter.subset(font)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    font.save(out)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith('--')]
    if len(args) != 2:
        sys.exit('usage: web_fonts.py ASSETS_DIR OUT_DIR [--common-cjk]')
    assets, out = args
    used = texts(assets)
    with open(os.path.join(assets, 'engine', 'fonts.json'), encoding='utf-8') as f:
        sets = json.load(f)
    for font_set in sets:
        for face in font_set.get('Faces', []):
            cjk = bool(face.get('Preferred'))
            ranges = CJK if cjk else LATIN
            wanted = set(used)
            for lo, hi in ranges:
                wanted.update(range(lo, hi + 1))
            if cjk and '--common-cjk' in sys.argv:
                wanted |= gb2312_level1()
            index = face.get('Index', 0)
            for key in ('Path', 'BoldPath'):
                path = face.get(key)
                if path:
                    cut(path, index, os.path.join(out, path.lstrip('/')), sorted(wanted))


if __name__ == '__main__':
    main()
