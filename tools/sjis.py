#!/usr/bin/env python3
"""Prints a UTF-8 text as a C string literal of its CP932 (Shift-JIS) bytes.

The game holds every Japanese text as CP932 bytes. Sources stay readable
UTF-8: each text is written as an escaped literal with the text itself in a
comment beside it, for example

    printfDx("\222\166..." /* 致命的な... */);

Usage: tools/sjis.py 'テキスト' ['more' ...]
Octal escapes are used because a hex escape would swallow a following
hex digit of plain text.
"""
import sys


def literal(text: str) -> str:
    out = []
    for b in text.encode("cp932"):
        if b >= 0x80 or b < 0x20 or b in (0x22, 0x5C, 0x3F):
            out.append("\\%03o" % b)
        else:
            out.append(chr(b))
    return '"' + "".join(out) + '"'


if __name__ == "__main__":
    for arg in sys.argv[1:]:
        print(f"{literal(arg)} /* {arg} */")
