#!/usr/bin/env python3
"""Checks the folder order: a source file may include its own folder and the folders below it,
never a folder above it or a sibling on its own level. The order is written down in
docs/architecture.md; LAYERS below is its machine-readable form.

    scripts/check_layers.py [ROOT]     exit status 1 and one line per upward include on failure
"""
import pathlib
import re
import sys

# Lowest first; folders on one line share a level and do not include each other.
LAYERS = [
    ["engine"],
    ["core"],
    ["data"],
    ["appearance"],
    ["sim"],
    ["input"],
    ["making", "ui", "economy"],
    ["services"],
    ["game"],
    ["app"],
]
LEVEL = {folder: level for level, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SUFFIXES = {".h", ".hpp", ".cpp", ".inc"}


def violations(root):
    for folder, level in sorted(LEVEL.items()):
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in SUFFIXES or not path.is_file():
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1).split("/", 1)[0]
                if "/" not in m.group(1) or target not in LEVEL or target == folder:
                    continue
                if LEVEL[target] >= level:
                    where = "above" if LEVEL[target] > level else "beside"
                    yield f"{path.relative_to(root)}:{number}: includes {m.group(1)} ({target}/ is {where} {folder}/)"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    found = list(violations(root))
    for v in found:
        print(v)
    order = " <- ".join(", ".join(level) for level in LAYERS)
    if found:
        print(f"folder order: {len(found)} upward include(s); the order is {order}")
        return 1
    print(f"folder order: ok ({order})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
