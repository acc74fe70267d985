#!/usr/bin/env python3
"""The tables of LaTeX documents against the tables LibreOffice reads from
their RTF ("velmo -x").

    corpus_tables.py VELMO DOC.tex|FOLDER...

(a folder stands for the .tex files in it). Exit status 77 (skipped) when
soffice is missing or no document is given.

Each document is converted in a folder of its own (with preamble.rtf from
beside VELMO's source, found through VELMO_PREAMBLE or the current folder)
and LibreOffice writes it as a flat ODT. The source's tabular, tabular*,
tabularx and longtable environments are counted here, apart from the
converter: the rows a reader sees (a row for each "\\\\" that holds text;
a longtable's first head, body and last foot), and the columns of the column
spec or of its widest row. Nested ones are no tables of their own (they are
lines inside their cell) and are not counted. The tables of the flat ODT are
matched in order; one line per document, then every table that differs.
Exit status 1 when any differs.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

TABLES = ("tabular", "tabular*", "tabularx", "longtable")
NESTING = TABLES + ("array", "tabulary")
SKIPPED = ("verbatim", "Verbatim", "lstlisting", "comment", "minted", "alltt")
RULES = re.compile(r"\\(hline|toprule|midrule|bottomrule|endfirsthead|endhead|endfoot|endlastfoot|"
                   r"addlinespace|morecmidrules|noalign|specialrule|cline|cmidrule|hhline)\b")


def strip_comments(text):
    out = []
    for line in text.split("\n"):
        i = 0
        while True:
            i = line.find("%", i)
            if i < 0:
                break
            slashes = 0
            while i - slashes - 1 >= 0 and line[i - slashes - 1] == "\\":
                slashes += 1
            if slashes % 2 == 0:
                line = line[:i]
                break
            i += 1
        out.append(line)
    return "\n".join(out)


def drop_skipped(text):
    text = re.sub(r"\\verb\*?([^a-zA-Z\s*]).*?\1", " ", text)
    for env in SKIPPED:
        text = re.sub(r"\\begin\{" + re.escape(env) + r"\}.*?\\end\{" + re.escape(env) + r"\}", " ", text,
                      flags=re.S)
    return text


def group(text, i):
    """The group starting at text[i] ("{...}") and the index after it."""
    while i < len(text) and text[i] in " \t\n":
        i += 1
    if i >= len(text) or text[i] != "{":
        return None, i
    depth = 0
    j = i
    while j < len(text):
        c = text[j]
        if c == "\\":
            j += 2
            continue
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return text[i + 1:j], j + 1
        j += 1
    return text[i + 1:], len(text)


def optional(text, i):
    j = i
    while j < len(text) and text[j] in " \t\n":
        j += 1
    if j < len(text) and text[j] == "[":
        k = text.find("]", j)
        if k > 0:
            return text[j + 1:k], k + 1
    return None, i


def spec_columns(spec):
    """Columns of a column spec: l c r X S and the p m b columns, *{n}{...} repeated."""
    n = 0
    i = 0
    while i < len(spec):
        c = spec[i]
        if c == "*":
            count, i = group(spec, i + 1)
            inner, i = group(spec, i)
            try:
                n += int(count) * spec_columns(inner or "")
            except (TypeError, ValueError):
                pass
            continue
        if c in "@!><":
            _, i = group(spec, i + 1)
            continue
        if c in "pmbw":
            _, i = group(spec, i + 1)
            if c == "w":
                _, i = group(spec, i)
            n += 1
            continue
        if c == "{":
            _, i = group(spec, i)
            continue
        if c in "lcrXSLCRJ":
            n += 1
        i += 1
    return n


def environment_end(text, start, name):
    """The index of the "\\end{name}" matching the \\begin before start, and
    the bodies of tables nested in between are skipped."""
    pat = re.compile(r"\\(begin|end)\{([^}]*)\}")
    depth = 1
    for m in pat.finditer(text, start):
        if m.group(2) not in NESTING:
            continue
        depth += 1 if m.group(1) == "begin" else -1
        if depth == 0:
            return m.start(), m.end()
    return len(text), len(text)


def top_level_split(body, separators):
    """Pieces of body split at the separators (regexes) outside groups and
    nested environments."""
    pieces = []
    depth = 0
    nest = 0
    start = 0
    i = 0
    sep = re.compile("|".join(separators))
    env = re.compile(r"\\(begin|end)\{([^}]*)\}")
    while i < len(body):
        c = body[i]
        if c == "\\":
            m = env.match(body, i)
            if m:
                nest += 1 if m.group(1) == "begin" else -1
                i = m.end()
                continue
            if depth == 0 and nest == 0:
                m = sep.match(body, i)
                if m:
                    pieces.append(body[start:i])
                    i = start = m.end()
                    continue
            i += 2
            continue
        if c == "{":
            depth += 1
        elif c == "}":
            depth = max(0, depth - 1)
        i += 1
    pieces.append(body[start:])
    return pieces


def row_width(row):
    width = 0
    for cell in top_level_split(row, [r"&"]):
        m = re.match(r"\s*\\multicolumn\s*\{\s*(\d+)\s*\}", cell)
        width += int(m.group(1)) if m else 1
    return width


def rows_of(body):
    """Every row ended by "\\\\" (an empty one too: LaTeX shows it), and the
    last one when it holds more than rules."""
    rows = []
    pieces = top_level_split(body, [r"\\\\\*?(\s*\[[^\]]*\])?", r"\\tabularnewline\b"])
    for k, piece in enumerate(pieces):
        if "\\kill" in piece:
            continue
        if k < len(pieces) - 1:
            rows.append(piece)
            continue
        rest = re.sub(r"\\(cline|cmidrule)(\([^)]*\))?\s*\{[^}]*\}", " ", piece)
        rest = RULES.sub(" ", rest)
        rest = re.sub(r"\\(rowcolor|arrayrulecolor)\s*(\[[^\]]*\])?\s*\{[^}]*\}", " ", rest)
        rest = re.sub(r"\\(vspace|addlinespace)\*?\s*(\[[^\]]*\])?\s*(\{[^}]*\})?", " ", rest)
        if rest.strip():
            rows.append(piece)
    return rows


def expand_environments(text):
    """\\begin{name}...\\end{name} of environments defined with a table in
    their begin code, as that code (arguments dropped)."""
    for m in re.finditer(r"\\(re)?newenvironment\s*\{([^}]*)\}\s*(\[\d\])?", text):
        begin, i = group(text, m.end())
        end, _ = group(text, i)
        if not begin or not re.search(r"\\begin\{(tabular|longtable)", begin) or end is None:
            continue
        name = re.escape(m.group(2))
        nargs = int(m.group(3)[1:-1]) if m.group(3) else 0
        begin = re.sub(r"#\d", "", begin)
        text = re.sub(r"\\begin\{" + name + r"\}" + r"(\s*\{[^}]*\})?" * nargs, lambda _: begin, text)
        text = re.sub(r"\\end\{" + name + r"\}", lambda _: end, text)
    return text


SIDE_BY_SIDE = ("subfigure", "subtable", "minipage")
FLOATS = ("figure", "figure*", "table", "table*", "wrapfigure", "SCfigure", "sidewaysfigure", "sidewaystable")
GLUE = re.compile(r"^(\s|~|\\hfill\b|\\quad\b|\\qquad\b|\\enspace\b|\\centering\b|\\hspace\*?\{[^}]*\})*$")


def side_by_side(text):
    """Sub-figures, sub-tables and minipages inside a float with nothing but
    blanks and \\hfill-like glue between them (no blank line) stand side by
    side: velmo writes each run of two or more as a table of one row. Their
    places and sizes, as (position, rows, columns)."""
    found = []
    floats = []
    for m in re.finditer(r"\\begin\{(" + "|".join(re.escape(f) for f in FLOATS) + r")\}", text):
        end = text.find("\\end{" + m.group(1) + "}", m.end())
        floats.append((m.end(), end if end >= 0 else len(text)))
    pat = re.compile(r"\\begin\{(" + "|".join(SIDE_BY_SIDE) + r")\}")
    for start, stop in floats:
        i = start
        run = []
        last_end = None
        while True:
            m = pat.search(text, i, stop)
            if not m:
                break
            name = m.group(1)
            close = text.find("\\end{" + name + "}", m.end(), stop)
            if close < 0:
                break
            gap = text[last_end:m.start()] if last_end is not None else None
            if run and (gap is None or not GLUE.match(gap) or re.search(r"\n\s*\n", gap) or name != run[0][1]):
                if len(run) > 1:
                    found.append((run[0][0], 1, len(run)))
                run = []
            run.append((m.start(), name))
            last_end = close + len("\\end{" + name + "}")
            i = last_end
        if len(run) > 1:
            found.append((run[0][0], 1, len(run)))
    return found


def source_tables(text):
    text = expand_environments(drop_skipped(strip_comments(text)))
    at = text.find("\\begin{document}")
    text = text[at:] if at >= 0 else text
    found = []
    pat = re.compile(r"\\begin\{(" + "|".join(re.escape(t) for t in TABLES) + r")\}")
    i = 0
    while True:
        m = pat.search(text, i)
        if not m:
            break
        name = m.group(1)
        j = m.end()
        if name in ("tabular*", "tabularx"):
            _, j = group(text, j)
        _, j = optional(text, j)
        spec, j = group(text, j)
        body_end, after = environment_end(text, j, name)
        body = text[j:body_end]
        columns = spec_columns(spec or "")
        if name == "longtable":
            parts = {"firsthead": [], "head": [], "foot": [], "lastfoot": []}
            rest = body
            while True:
                mm = re.search(r"\\end(firsthead|head|foot|lastfoot)\b", rest)
                if not mm:
                    break
                parts[mm.group(1)] = rows_of(rest[:mm.start()])
                rest = rest[mm.end():]
            head = parts["firsthead"] if re.search(r"\\endfirsthead", body) else parts["head"]
            foot = parts["lastfoot"] if re.search(r"\\endlastfoot", body) else parts["foot"]
            rows = head + rows_of(rest) + foot
        else:
            rows = rows_of(body)
        widths = [row_width(r) for r in rows if not re.match(r"\s*\\caption", r)]
        found.append((m.start(), name, len(rows), max([columns] + widths)))
        i = after
    found += [(pos, "side by side", rows, cols) for pos, rows, cols in side_by_side(text)]
    return [entry[1:] for entry in sorted(found, key=lambda e: e[0])]


def odt_tables(path):
    ns = {"table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0"}
    tbl = "{%s}" % ns["table"]
    tables = []

    def walk(node, inside):
        for child in node:
            if child.tag == tbl + "table":
                if not inside:
                    rows = sum(1 for r in child.iter(tbl + "table-row"))
                    cols = sum(int(c.get(tbl + "number-columns-repeated", "1")) for c in child.iter(tbl + "table-column"))
                    tables.append((rows, cols))
                walk(child, True)
            else:
                walk(child, inside)

    walk(ET.parse(path).getroot(), False)
    return tables


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    velmo = os.path.realpath(sys.argv[1])
    docs = []
    # VELMO_CORPUS names another folder of documents than the one given.
    places = [os.environ["VELMO_CORPUS"]] if os.environ.get("VELMO_CORPUS") else sys.argv[2:]
    for arg in places:
        if os.path.isdir(arg):
            docs += sorted(os.path.join(arg, f) for f in os.listdir(arg) if f.endswith(".tex"))
        elif os.path.isfile(arg):
            docs.append(arg)
    if not docs or shutil.which("soffice") is None:
        print("no documents or no soffice: skipped")
        return 77
    print(f"corpus: {len(docs)} documents read from {', '.join(places)}")
    preamble = os.environ.get("VELMO_PREAMBLE", "preamble.rtf")
    bad = 0
    total_src = total_ok = 0
    work = tempfile.mkdtemp()
    try:
        for doc in docs:
            base = os.path.splitext(os.path.basename(doc))[0]
            folder = os.path.join(work, base)
            os.makedirs(folder)
            shutil.copy(preamble, folder)
            src_dir = os.path.dirname(os.path.realpath(doc))
            # the document with the files beside it that it reads (\input)
            for f in os.listdir(src_dir):
                p = os.path.join(src_dir, f)
                if os.path.isfile(p) and f.endswith(".tex"):
                    shutil.copy(p, folder)
                elif os.path.isdir(p) and not f.startswith("."):
                    shutil.copytree(p, os.path.join(folder, f))
            with open(doc, "rb") as fh:
                want = source_tables(fh.read().decode("latin-1"))
            subprocess.run([velmo, "-x", base + ".tex"], cwd=folder, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=120)
            rtf = os.path.join(folder, base + ".rtf")
            got = []
            if os.path.exists(rtf):
                subprocess.run(["soffice", "-env:UserInstallation=file://" + work + "/lo", "--headless",
                                "--convert-to", "fodt", "--outdir", folder, rtf],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
                fodt = os.path.join(folder, base + ".fodt")
                if os.path.exists(fodt):
                    got = odt_tables(fodt)
            same = sum(1 for k, w in enumerate(want) if k < len(got) and got[k] == w[1:])
            total_src += len(want)
            total_ok += same
            print("%-36s source %3d  LibreOffice %3d  matching %3d" % (base, len(want), len(got), same))
            for k in range(max(len(want), len(got))):
                w = want[k] if k < len(want) else ("-", "-", "-")
                g = got[k] if k < len(got) else ("-", "-")
                if w[1:] != g:
                    bad += 1
                    print("    table %d (%s): source %s rows x %s columns, LibreOffice %s x %s" %
                          (k + 1, w[0], w[1], w[2], g[0], g[1]))
            shutil.rmtree(folder, ignore_errors=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("total: %d source tables, %d matching" % (total_src, total_ok))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
