#!/usr/bin/env python3
"""Makes what the program wrote the expected output of golden cases.

    GOLDEN_GOT_DIR=DIR golden_runner VELMO tests/cases/FILE.txt   # keeps DIR/FILE.txt.N.rtf
    tests/golden/take_got.py tests/cases/FILE.txt DIR              # puts them in the cases

Only the expected output lines of the cases that have a kept file change;
read the diff before committing it: a changed expectation is a change of
behaviour. Lines that the case format would read otherwise are written as
escaped lines (tests/cases/README.md)."""
import os
import re
import sys

OPTION = re.compile(r'^[a-z]+:( |$)|^(nofile|norfile|nopreamble)$')


def encode(line, last):
    """One output line (bytes, no newline) as a line of the case file."""
    plain = not (line in (b'.', b'.or') or line.startswith(b'|') or line.startswith(b'```')
                 or OPTION.match(line.decode('utf-8', 'replace'))
                 or any(b < 0x20 or b == 0x7f for b in line) or last)
    try:
        line.decode('utf-8')
    except UnicodeDecodeError:
        plain = False
    if plain:
        return line
    out = bytearray(b'|')
    for b in line:
        if b == 0x5c:
            out += b'\\\\'
        elif b == 0x1b:
            out += b'\\e'
        elif b == 0x09:
            out += b'\\t'
        elif b == 0x0d:
            out += b'\\r'
        elif b < 0x20 or b == 0x7f or b >= 0x80 and not _utf8_ok(line):
            out += b'\\x%02X' % b
        else:
            out.append(b)
    if last:
        out += b'\\c'
    return bytes(out)


def _utf8_ok(line):
    try:
        line.decode('utf-8')
        return True
    except UnicodeDecodeError:
        return False


def expected_lines(got):
    lines = got.split(b'\n')
    if lines[-1] == b'':
        return [encode(l, False) for l in lines[:-1]]
    return [encode(l, False) for l in lines[:-1]] + [encode(lines[-1], True)]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    path, keep = sys.argv[1], sys.argv[2]
    name = os.path.basename(path)
    lines = open(path, 'rb').read().split(b'\n')
    out = []
    number = 0
    in_fence = False
    part = 0
    skipping = False
    changed = 0
    for line in lines:
        if not in_fence and line.startswith(b'## '):
            number += 1
            part = 0
        if line.startswith(b'```'):
            in_fence = not in_fence
            if not in_fence and skipping:
                skipping = False
            out.append(line)
            continue
        if in_fence and line == b'.' and part < 2:
            part += 1
            skipping = False
            out.append(line)
            got_file = os.path.join(keep, '%s.%d.rtf' % (name, number))
            if part == 1 and os.path.exists(got_file):
                out.extend(expected_lines(open(got_file, 'rb').read()))
                skipping = True
                changed += 1
            continue
        if skipping and part == 1:
            continue
        out.append(line)
    open(path, 'wb').write(b'\n'.join(out))
    print('%s: %d case(s) take the output kept' % (path, changed))


if __name__ == '__main__':
    main()
