#!/usr/bin/env python3
"""Structure of the corpus as its sources have it and as LibreOffice reads the -x output.

    bench/structure_counts.py BUILD/velmo [DOC.tex ...]

For each document (default: every .tex of ../shared/corpus) counts in the
source body, comments removed: list items (\\item, \\bibitem), notes
(\\footnote, \\footnotetext, \\thanks), links (\\url, \\href, \\hyperlink),
numbered headings (\\part ... \\subsubsection without a star) and citations
(\\cite and its variants, keys with a bibliography entry). The document is
converted with velmo -x in a temporary folder, LibreOffice writes it as flat
ODT, and the same things are counted there: text:list-item holding a
paragraph, text:note, text:a, text:h, and citations shown as "[n" numbers.
Prints one line per document and the totals.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
NS = {
    'text': 'urn:oasis:names:tc:opendocument:xmlns:text:1.0',
    'office': 'urn:oasis:names:tc:opendocument:xmlns:office:1.0',
}
T = '{%s}' % NS['text']


def read_source(path):
    data = open(path, 'rb').read()
    try:
        return data.decode('utf-8')
    except UnicodeDecodeError:
        return data.decode('cp1250', errors='replace')


def strip_comments(text):
    return re.sub(r'(?<!\\)%.*', '', text)


def body_of(text):
    m = re.search(r'\\begin\{document\}', text)
    if m:
        text = text[m.end():]
    m = re.search(r'\\end\{document\}', text)
    return text[:m.start()] if m else text


def source_counts(path):
    text = strip_comments(read_source(path))
    whole = text
    # verbatim text is not markup (and may show \end{document} as text)
    text = re.sub(r'\\begin\{(verbatim\*?|lstlisting|comment|Verbatim|minted)\}.*?\\end\{\1\}', '', text, flags=re.S)
    text = re.sub(r'\\verb\*?([^a-zA-Z\s]).*?\1', '', text)
    body = body_of(text)
    for name in re.findall(r'\\(?:input|include)\{([^}]*)\}', body):
        sub = os.path.join(os.path.dirname(path), name if name.endswith('.tex') else name + '.tex')
        if os.path.isfile(sub):
            body += strip_comments(read_source(sub))
    keys = re.findall(r'\\bibitem\s*(?:\[[^\]]*\])?\s*\{([^}]*)\}', body)
    # tables are written by another part; citations inside them are counted apart
    outside = re.sub(r'\\begin\{(tabular\*?|tabularx|longtable)\}.*?\\end\{\1\}', '', body, flags=re.S)
    cite = r'\\(?:cite|citep|citet|parencite|textcite|Cite|Textcite|autocite)\*?\s*(?:\[[^\]]*\]\s*){0,2}\{([^}]*)\}'
    cites = 0
    cited_known = 0
    for m in re.finditer(cite, outside):
        cites += 1
        if any(k.strip() in keys for k in m.group(1).split(',')):
            cited_known += 1
    heading = r'\\(?:part|chapter|section|subsection|subsubsection)(?![A-Za-z])'
    return {
        'items': len(re.findall(r'\\item(?![A-Za-z])', body)) + len(keys),
        'notes': len(re.findall(r'\\footnote(?![A-Za-z])', body)) + len(re.findall(r'\\footnotetext(?![A-Za-z])', body))
                 + (len(re.findall(r'\\thanks(?![A-Za-z])', whole)) if '\\maketitle' in body else 0),
        'links': len(re.findall(r'\\(?:url|href|hyperlink)(?![A-Za-z])', body)),
        'headings': len(re.findall(heading + r'\s*(?:\[[^\]]*\])?\s*\{', body)),
        'starred': len(re.findall(heading + r'\*', body)),
        'cites': cites,
        'cites_known': cited_known,
        'cites_in_tables': len(re.findall(cite, body)) - cites,
    }


def reader_counts(fodt):
    tree = ET.parse(fodt)
    root = tree.getroot()
    items = 0
    for item in root.iter(T + 'list-item'):
        if any(child.tag in (T + 'p', T + 'h') for child in item):
            items += 1
    headings = {}
    for h in root.iter(T + 'h'):
        level = h.get(T + 'outline-level', '?')
        headings[level] = headings.get(level, 0) + 1
    generated = ('Sadržaj', 'Contents', 'Literatura', 'References', 'Bibliography', 'Bibliografija',
                 'Popis slika', 'Popis tablica', 'List of Figures', 'List of Tables', 'Kazalo', 'Sažetak',
                 'Abstract', 'Apstrakt', 'Povzetek')
    numbered = 0
    for h in root.iter(T + 'h'):
        words = ''.join(h.itertext()).strip()
        if words not in generated:
            numbered += 1
    body = root.find('office:body', NS)
    text = ''.join(body.itertext()) if body is not None else ''
    return {
        'items': items,
        'notes': sum(1 for _ in root.iter(T + 'note')),
        'links': sum(1 for _ in root.iter(T + 'a')),
        'headings': numbered,
        'all_headings': sum(headings.values()),
        'levels': headings,
        'cites_numbered': len(re.findall(r'\[(?:[^\]\[]*\s)?[0-9]+(?:, [^\]\[]*)?\]', text)),
        'cites_unknown': text.count('[?'),
    }


def convert(velmo, tex, work, profile):
    name = os.path.splitext(os.path.basename(tex))[0]
    folder = os.path.join(work, name)
    os.makedirs(folder)
    src_dir = os.path.dirname(os.path.abspath(tex))
    for entry in os.listdir(src_dir):
        full = os.path.join(src_dir, entry)
        if os.path.isfile(full):
            shutil.copy(full, folder)
    shutil.copy(os.path.join(ROOT, 'preamble.rtf'), folder)
    run = subprocess.run([velmo, '-x', name], cwd=folder, capture_output=True, timeout=120)
    rtf = os.path.join(folder, name + '.rtf')
    if not os.path.isfile(rtf):
        return None, run.returncode
    subprocess.run(['soffice', '-env:UserInstallation=file://' + profile, '--headless', '--norestore',
                    '--convert-to', 'fodt', '--outdir', folder, rtf],
                   capture_output=True, timeout=300, env=dict(os.environ, HOME=work))
    fodt = os.path.join(folder, name + '.fodt')
    return (fodt if os.path.isfile(fodt) else None), run.returncode


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    velmo = os.path.abspath(sys.argv[1])
    docs = sys.argv[2:]
    if not docs:
        corpus = os.path.join(ROOT, '..', 'shared', 'corpus')
        docs = sorted(os.path.join(corpus, f) for f in os.listdir(corpus) if f.endswith('.tex'))
    work = tempfile.mkdtemp()
    profile = os.path.join(work, 'profile')
    total = {}
    print('%-34s %13s %11s %11s %13s %15s' % ('document', 'items src/lo', 'notes', 'links', 'headings', 'cites known/num'))
    try:
        for tex in docs:
            src = source_counts(tex)
            fodt, status = convert(velmo, tex, work, profile)
            if fodt is None:
                print('%-34s not converted (status %d)' % (os.path.basename(tex), status))
                continue
            got = reader_counts(fodt)
            row = [('items', src['items'], got['items']), ('notes', src['notes'], got['notes']),
                   ('links', src['links'], got['links']), ('headings', src['headings'], got['headings']),
                   ('cites', src['cites_known'], got['cites_numbered'])]
            for key, a, b in row:
                t = total.setdefault(key, [0, 0])
                t[0] += a
                t[1] += b
            print('%-34s %6d/%-6d %5d/%-5d %5d/%-5d %6d/%-6d %7d/%-7d %s' % (
                os.path.basename(tex)[:34], row[0][1], row[0][2], row[1][1], row[1][2], row[2][1], row[2][2],
                row[3][1], row[3][2], row[4][1], row[4][2],
                '' if not got['cites_unknown'] else '[?]x%d' % got['cites_unknown']))
        print('%-34s %6d/%-6d %5d/%-5d %5d/%-5d %6d/%-6d %7d/%-7d' % (
            'total', *total.get('items', [0, 0]), *total.get('notes', [0, 0]), *total.get('links', [0, 0]),
            *total.get('headings', [0, 0]), *total.get('cites', [0, 0])))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == '__main__':
    main()
