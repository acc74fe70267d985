#!/usr/bin/env python3
"""The share of a document's prose words that a reader shows.

    bench/prose_share.py CORPUS_DIR PDF_PATTERN...

For every CORPUS_DIR/NAME.tex, the prose words of its body are counted: the
text after "\\begin{document}" without comments, verbatim and math
environments, \\verb text, formulas, the arguments of reference and file
commands, command names and braces, accent commands reduced to their letter.
Each PDF_PATTERN names the PDF that a reader made of that document, "%s"
standing for NAME (for example out/lo/%s.pdf); the text pdftotext extracts
from it is counted the same way. A word counts as shown as many times as
both texts hold it; words are compared in lower case and without
diacritics, so that an accent the code page lacks costs no word. A missing
PDF shows nothing. One line per document (its word count and the share in
percent for each pattern), then the totals over all words.
"""
import collections
import os
import re
import subprocess
import sys
import unicodedata

# The 8-bit documents of the corpus, by their encodings (SOURCES.md there).
ENCODINGS = {
    'l2r_qualisex': 'cp850', 'l2r_babel_czech': 'cp1250', 'l2r_enc_cp1250': 'cp1250',
    'l2r_enc_latin2': 'iso8859_2', 'l2r_linux': 'latin1',
}
WORD = re.compile(r'[^\W\d_]{2,}')


def words(text):
    return collections.Counter(
        ''.join(c for c in unicodedata.normalize('NFD', w) if not unicodedata.combining(c)).lower()
        for w in WORD.findall(unicodedata.normalize('NFC', text)))


def source_words(path):
    raw = open(path, 'rb').read()
    try:
        t = raw.decode('utf-8')
    except UnicodeDecodeError:
        t = raw.decode(ENCODINGS.get(os.path.basename(path)[:-4], 'latin1'))
    t = t[t.find('\\begin{document}') + 16:]
    t = re.sub(r'\\begin\{(verbatim|lstlisting|equation\*?|eqnarray\*?|align\*?|displaymath|math|'
               r'tikzpicture|minted)\}.*?\\end\{\1\}', ' ', t, flags=re.S)
    t = re.sub(r'(?<!\\)%.*', '', t)
    t = re.sub(r'\\verb(.).*?\1', ' ', t)
    t = re.sub(r'\$\$.*?\$\$', ' ', t, flags=re.S)
    t = re.sub(r'(?<!\\)\$.*?(?<!\\)\$', ' ', t, flags=re.S)
    t = re.sub(r'\\\[.*?\\\]', ' ', t, flags=re.S)
    t = re.sub(r'\\(begin|end|label|ref|cite|eqref|pageref|includegraphics|input|include|usepackage|'
               r'documentclass|bibliography|bibliographystyle|hypertarget|url|href|epsffile|psfig|'
               r'vspace|hspace|setlength|newcommand|renewcommand|def)\*?(\[[^\]]*\])?\{[^}]*\}', ' ', t)
    t = re.sub(r'\\([\'`^"~=.])\s*\{?\\?([a-zA-Z])\}?', r'\2', t)
    t = re.sub(r'\\([uvHckrdbt])(?![a-zA-Z])\s*\{?\\?([a-zA-Z])\}?', r'\2', t)
    t = re.sub(r'\\[a-zA-Z@]+\*?', ' ', t)
    t = re.sub(r'\\.', ' ', t)
    return words(t)


def pdf_words(pdf):
    if not os.path.exists(pdf) or os.path.getsize(pdf) == 0:
        return collections.Counter()
    out = subprocess.run(['pdftotext', '-enc', 'UTF-8', pdf, '-'], capture_output=True, check=False)
    return words(out.stdout.decode('utf-8', 'replace'))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    corpus, patterns = sys.argv[1], sys.argv[2:]
    shown = [0] * len(patterns)
    total = 0
    for f in sorted(os.listdir(corpus)):
        if not f.endswith('.tex'):
            continue
        name = f[:-4]
        src = source_words(os.path.join(corpus, f))
        n = sum(src.values())
        total += n
        row = [name, str(n)]
        for k, pattern in enumerate(patterns):
            pdf = pdf_words(pattern.replace('%s', name))
            got = sum(min(c, pdf[w]) for w, c in src.items())
            shown[k] += got
            row.append('%5.1f' % (100.0 * got / n if n else 0.0))
        print(' '.join(row))
    print('TOTAL', total, ' '.join('%5.1f' % (100.0 * s / total) for s in shown))


if __name__ == '__main__':
    main()
