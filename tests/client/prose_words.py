#!/usr/bin/env python3
"""Prose-word check of the extended mode, as a reader sees the result.

    prose_words.py VELMO OUTDIR DOC.tex...

Each document is converted with "VELMO -x", LibreOffice prints the RTF to
PDF, and pdftotext gives the text a reader sees. The source's prose words
are its body (between \\begin{document} and \\end{document}) with these
removed: comments; verbatim-like environments, \\verb and \\lstinline;
math ($...$, $$...$$, \\(...\\), \\[...\\] and the math environments);
accent commands become their letters; \\begin{..}[..]/\\end{..} with their names and a tabular's column spec; the
arguments of commands whose arguments are never shown (\\label, \\ref,
\\cite, \\includegraphics, \\input, lengths, colours, ...); every other
command word and every [..] after a command. A word is a run of letters
(any script) of two or more; the share is the number of source words the
reader shows (each counted at most as often as the reader shows it) over
the number of source words.

It also counts, in the reader's text, command words (a backslash and
letters: LaTeX markup that leaked; less those the verbatim text shows) and the letters c-caron, c-acute,
s-caron, z-caron and d-stroke against the source's prose.

Prints one line per document and the lowest share; the exit status is 1
when a document is below --min (default 0: report only).
"""
import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata

ENCODINGS = {
    "utf8": "utf-8", "utf8x": "utf-8", "latin1": "latin-1", "latin2": "iso8859-2",
    "latin9": "iso8859-15", "cp1250": "cp1250", "cp1251": "cp1251", "cp1252": "cp1252",
    "ansinew": "cp1252", "cp850": "cp850", "cp852": "cp852", "cp437": "cp437",
}
VERBATIM = r"verbatim\*?|lstlisting|minted|Verbatim|BVerbatim|LVerbatim|alltt|comment|filecontents\*?|tikzpicture|picture|pspicture"
MATH_ENVS = r"equation\*?|align\*?|alignat\*?|gather\*?|multline\*?|eqnarray\*?|displaymath|math|flalign\*?"
HIDDEN_ARGS = {
    "label": 1, "ref": 1, "eqref": 1, "pageref": 1, "autoref": 1, "cref": 1, "Cref": 1, "vref": 1,
    "cite": 1, "citep": 1, "citet": 1, "parencite": 1, "textcite": 1, "nocite": 1,
    "includegraphics": 1, "epsffile": 1, "epsfig": 1, "psfig": 1, "input": 1, "include": 1,
    "vspace": 1, "hspace": 1, "setlength": 2, "addtolength": 2, "setcounter": 2, "addtocounter": 2,
    "pagestyle": 1, "thispagestyle": 1, "pagenumbering": 1, "bibliographystyle": 1, "bibliography": 1,
    "usepackage": 1, "documentclass": 1, "color": 1, "textcolor": 1, "colorbox": 1, "definecolor": 3,
    "index": 1, "hyphenation": 1, "newlength": 1, "newcounter": 1, "bibitem": 1, "hypersetup": 1,
    "graphicspath": 1, "href": 1, "hyperlink": 1, "hypertarget": 1, "url": 1, "lstset": 1,
    "newcommand": 2, "renewcommand": 2, "providecommand": 2, "def": 1, "gdef": 1, "edef": 1, "newenvironment": 3,
    "renewenvironment": 3, "newtheorem": 2, "multicolumn": 2, "multirow": 2, "cline": 1,
    "phantom": 1, "hphantom": 1, "vphantom": 1, "rule": 2, "raisebox": 1, "makebox": 0,
    "parbox": 1, "resizebox": 2, "scalebox": 1, "rotatebox": 1, "fontsize": 2, "selectlanguage": 1,
    "foreignlanguage": 1, "captionsetup": 1, "addcontentsline": 3, "inputminted": 2, "arraystretch": 0,
    "thanks": 1, "footnotemark": 0, "enlargethispage": 1, "linespread": 1, "minipage": 0,
}
ACCENTS = {"'": "\u0301", "`": "\u0300", "^": "\u0302", '"': "\u0308", "~": "\u0303", "=": "\u0304",
           ".": "\u0307", "u": "\u0306", "v": "\u030c", "H": "\u030b", "c": "\u0327", "k": "\u0328",
           "r": "\u030a", "d": "\u0323", "b": "\u0331"}
LETTER_COMMANDS = {"l": "ł", "L": "Ł", "o": "ø", "O": "Ø", "ss": "ß", "ae": "æ", "AE": "Æ", "oe": "œ",
                   "OE": "Œ", "aa": "å", "AA": "Å", "i": "i", "j": "j", "dj": "đ", "DJ": "Đ"}
WORD = re.compile(r"[^\W\d_]{2,}")
MARKUP = re.compile(r"\\[A-Za-z]+")
LETTERS = "čćšžđČĆŠŽĐ"


def decode(raw):
    pre = raw.split(b"\\begin{document}")[0].decode("latin-1")
    pre = "\n".join(line.split("%")[0] for line in pre.split("\n"))
    m = re.findall(r"\\usepackage\[([^\]]*)\]\{inputenc\}", pre)
    if m:
        for name in m[-1].split(","):
            if name.strip() in ENCODINGS:
                return raw.decode(ENCODINGS[name.strip()], errors="replace")
    try:
        text = raw.decode("utf-8")
        if any(b >= 0x80 for b in raw):
            return text
    except UnicodeDecodeError:
        pass
    return raw.decode("cp1250", errors="replace")


def strip_group(text, start):
    """Index after the brace group starting at text[start] == '{'."""
    depth = 0
    i = start
    while i < len(text):
        c = text[i]
        if c == "\\":
            i += 2
            continue
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return len(text)


def accents(body):
    """Accent commands and letter commands as the letters they make."""
    def acc(m):
        return unicodedata.normalize("NFC", m.group(2) + ACCENTS[m.group(1)])
    body = re.sub(r"\\([vuHckrdb])(?:\s+|\{)\\?([A-Za-z])\}?", acc, body)
    body = re.sub(r"\\(['`^\"~=.])\{?\\?([A-Za-z])\}?", acc, body)
    body = re.sub(r"\\(ss|ae|AE|oe|OE|aa|AA|dj|DJ|l|L|o|O|i|j)(?![A-Za-z])(\{\})?",
                  lambda m: LETTER_COMMANDS[m.group(1)], body)
    return body


def source_body(src):
    """The body: comments and verbatim-like text removed, up to \\end{document}."""
    start = src.find("\\begin{document}")
    body = src[start + len("\\begin{document}"):] if start >= 0 else ""
    body = re.sub(r"(?<!\\)%[^\n]*", "", body)
    verbatim = []
    def keep(m):
        verbatim.append(m.group(0))
        return " "
    body = re.sub(r"\\begin\{(" + VERBATIM + r")\}.*?\\end\{\1\}", keep, body, flags=re.S)
    body = re.sub(r"\\(verb|lstinline)\*?([^a-zA-Z\s{])(.*?)\2", keep, body)
    end = body.find("\\end{document}")
    return (body if end < 0 else body[:end]), "".join(verbatim)


def prose(src):
    body, _ = source_body(src)
    body = accents(body)
    body = re.sub(r"\\lstinline\{[^}]*\}", " ", body)
    body = re.sub(r"\\begin\{(" + MATH_ENVS + r")\}.*?\\end\{\1\}", " ", body, flags=re.S)
    body = re.sub(r"\$\$.*?\$\$", " ", body, flags=re.S)
    body = re.sub(r"(?<!\\)\$.*?(?<!\\)\$", " ", body, flags=re.S)
    body = re.sub(r"\\\[.*?\\\]", " ", body, flags=re.S)
    body = re.sub(r"\\\(.*?\\\)", " ", body, flags=re.S)
    body = re.sub(r"\\begin\{(tabular\*?|tabularx|longtable|array)\}(\{[^{}]*\})?\{((?:[^{}]|\{[^{}]*\})*)\}", " ", body)
    body = re.sub(r"\\begin\s*\{[^}]*\}(\s*\[[^\]]*\])?", " ", body)
    body = re.sub(r"\\end\s*\{[^}]*\}", " ", body)
    body = re.sub(r"\\[gex]?def\s*\\[A-Za-z@]+[^{]*", lambda m: "\\def", body)
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c == "\\":
            m = re.match(r"\\([A-Za-z]+)\*?", body[i:])
            if not m:
                i += 2
                out.append(" ")
                continue
            name = m.group(1)
            i += m.end()
            while True:
                j = i
                while j < len(body) and body[j] in " \t\n":
                    j += 1
                if j < len(body) and body[j] == "[":
                    k = body.find("]", j)
                    i = len(body) if k < 0 else k + 1
                    continue
                break
            for _ in range(HIDDEN_ARGS.get(name, 0)):
                j = i
                while j < len(body) and body[j] in " \t\n":
                    j += 1
                if j < len(body) and body[j] == "{":
                    i = strip_group(body, j)
                else:
                    m2 = re.match(r"\\[A-Za-z]+|\S", body[j:])
                    i = j + (m2.end() if m2 else 0)
            out.append(" ")
            continue
        out.append(c)
        i += 1
    return "".join(out)


def reader_text(rtf, workdir):
    profile = tempfile.mkdtemp(prefix="lo-prose-")
    try:
        subprocess.run(["soffice", "-env:UserInstallation=file://" + profile, "--headless",
                        "--convert-to", "pdf", "--outdir", workdir, rtf],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=300)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    pdf = os.path.join(workdir, os.path.basename(rtf)[:-4] + ".pdf")
    if not os.path.exists(pdf):
        return None
    res = subprocess.run(["pdftotext", "-enc", "UTF-8", pdf, "-"], capture_output=True)
    return res.stdout.decode("utf-8", errors="replace")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("velmo")
    ap.add_argument("outdir")
    ap.add_argument("docs", nargs="+")
    ap.add_argument("--min", type=float, default=0.0)
    ap.add_argument("--show", type=int, default=0, help="print up to N missing words per document")
    args = ap.parse_args()
    velmo = os.path.abspath(args.velmo)
    os.makedirs(args.outdir, exist_ok=True)
    preamble = os.path.join(os.path.dirname(velmo), "..", "preamble.rtf")
    low = 100.0
    failed = False
    for doc in args.docs:
        base = os.path.basename(doc)[:-4]
        work = os.path.join(args.outdir, base)
        os.makedirs(work, exist_ok=True)
        for name in os.listdir(os.path.dirname(os.path.abspath(doc))):
            if name.endswith(".tex") or name.endswith(".bbl"):
                dst = os.path.join(work, name)
                if not os.path.exists(dst):
                    os.symlink(os.path.join(os.path.dirname(os.path.abspath(doc)), name), dst)
        if not os.path.exists(os.path.join(work, "preamble.rtf")):
            shutil.copy(os.path.abspath(preamble), os.path.join(work, "preamble.rtf"))
        subprocess.run([velmo, "-x", base], cwd=work, stdout=subprocess.DEVNULL, timeout=120)
        rtf = os.path.join(work, base + ".rtf")
        with open(doc, "rb") as f:
            src = decode(f.read())
        text = reader_text(rtf, work)
        if text is None:
            print(f"{base}: no PDF from LibreOffice")
            failed = True
            continue
        want = collections.Counter(w.lower() for w in WORD.findall(prose(src)))
        have = collections.Counter(w.lower() for w in WORD.findall(text))
        total = sum(want.values())
        shown = sum(min(n, have[w]) for w, n in want.items())
        share = 100.0 * shown / total if total else 100.0
        markup = len(MARKUP.findall(text)) - len(MARKUP.findall(source_body(src)[1]))
        letters = " ".join(f"{c}{prose(src).count(c)}/{text.count(c)}" for c in LETTERS if prose(src).count(c))
        print(f"{base}: {share:.1f}% of {total} words; markup {max(markup, 0)}; {letters}")
        if args.show:
            missing = [(w, n - have[w]) for w, n in want.items() if have[w] < n]
            missing.sort(key=lambda x: -x[1])
            print("   missing:", " ".join(f"{w}x{n}" for w, n in missing[: args.show]))
        low = min(low, share)
        failed = failed or share < args.min
    print(f"lowest share: {low:.1f}%")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
