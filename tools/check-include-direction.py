#!/usr/bin/env python3
"""Fails when a program source includes a header of a room above its own.

The rooms, from the top: a room may include its own headers and those of the rooms it lists.
tests/, bench/, fuzz/ and tools/ sit above them all and may include anything.
"""
import pathlib
import re
import sys

MAY_INCLUDE = {
    "app":             ["device/pages", "device", "device/protocol", "cloud",
                        "ui/dialogs", "ui/layout", "ui/widgets", "base"],
    "device/pages":    ["device", "device/protocol", "cloud", "ui/dialogs", "ui/layout", "ui/widgets", "base"],
    "device":          ["device/protocol", "cloud", "ui/dialogs", "ui/layout", "ui/widgets", "base"],
    "cloud":           ["ui/dialogs", "ui/layout", "ui/widgets", "base"],
    "ui/dialogs":      ["ui/layout", "ui/widgets", "base"],
    "ui/layout":       ["ui/widgets", "base"],
    "ui/widgets":      ["base"],
    "device/protocol": ["base"],
    "base":            [],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def room_of(path: str):
    """The deepest room that holds a path, or None for a file outside the program's rooms."""
    folder = path.rsplit("/", 1)[0] if "/" in path else ""
    while folder:
        if folder in MAY_INCLUDE:
            return folder
        folder = folder.rsplit("/", 1)[0] if "/" in folder else ""
    return None


def main() -> int:
    root = pathlib.Path(__file__).resolve().parent.parent
    faults = []
    for room in MAY_INCLUDE:
        for source in sorted((root / room).glob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            relative = source.relative_to(root).as_posix()
            for included in INCLUDE.findall(source.read_text(encoding="utf-8", errors="replace")):
                target = room_of(included)
                if target is None or target == room or target in MAY_INCLUDE[room]:
                    continue
                faults.append(f"{relative} includes {included}: {room}/ may not use {target}/")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"{len(faults)} include(s) run against the rooms' direction", file=sys.stderr)
        return 1
    print("includes run one way, down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
