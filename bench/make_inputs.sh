#!/usr/bin/env bash
# Builds the benchmark inputs in DIR:
#
#   bench/make_inputs.sh DIR SIZE_MB...        e.g.  make_inputs.sh /tmp/b 1 10 100
#   bench/make_inputs.sh --accept CMD DIR SIZE_MB...
#
# For every size S it writes DIR/mixS.tex (labelled figures, tables and
# equations with references: velmo runs two passes) and DIR/nolabS.tex (the
# same text with every \label{...} removed: one pass). A size of 0 gives the
# smoke input: the bodies of examples/*.tex and the hand-written block, once.
#
# An input is one preamble (\documentclass ... \begin{document}), then the
# bodies -- the part between "\begin{document}" and "\end{document}" -- of
# examples/*.tex, of the documents in ../shared/corpus (when present) and of
# one hand-written block, repeated in turn, whole bodies only, until the file
# holds at least S*10^6 bytes; then "\end{document}". Carriage returns are
# dropped from the bodies, and the starred equation and eqnarray environments
# become unstarred: velmo ends an equation only at "\end{equation}" or
# "\end{eqnarray}", so a starred one would take all the text up to the next
# unstarred end into one formula, and the mix would be mostly formula rows;
# for the same reason an equation opened and closed on one line is split into
# its begin line, its formula, its end line and the rest.
#
# With --accept CMD only the bodies that CMD accepts are used, and the inputs
# are named DIR/commonS.tex (no label-free variant): each body, put between
# the preamble and "\end{document}" in a file of its own, is offered as
# `CMD FILE.tex` in a scratch directory and kept when CMD ends with status 0.
# This makes an input that other converters can read too.
set -euo pipefail

accept=""
if [[ ${1:-} == --accept ]]; then
    accept=${2:?--accept needs a command}
    shift 2
fi

root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:?usage: make_inputs.sh DIR SIZE_MB...}
shift
mkdir -p "$dir"
corpus="$root/../shared/corpus"

parts="$dir/parts"
rm -rf "$parts"
mkdir -p "$parts"

# The body of one document: the lines after its \begin{document} line up to
# the line before its \end{document} line.
body_of() {
    tr -d '\r' <"$1" | sed -e 's/\\\(begin\|end\){\(equation\|eqnarray\)\*}/\\\1{\2}/g' \
        -e 's/^\( *\\begin{\(equation\|eqnarray\)}\)\(.*\)\(\\end{\2}\)\(.*\)$/\1\n\3\n\4\n\5/' | awk '
        done { next }
        inside && /^[ \t]*\\end\{document\}/ { done = 1; next }
        inside { print }
        /^[ \t]*\\begin\{document\}/ { inside = 1 }'
}

n_examples=$(ls "$root"/examples/*.tex 2>/dev/null | wc -l)
i=0
for tex in "$root"/examples/*.tex "$corpus"/*.tex; do
    [[ -f $tex ]] || continue
    i=$((i + 1))
    body_of "$tex" >"$parts/$(printf '%03d' "$i").body"
    [[ -s $parts/$(printf '%03d' "$i").body ]] || rm -f "$parts/$(printf '%03d' "$i").body"
done

# A block of every kind of line the converter handles, so that even the smoke
# input (and a run without the corpus) has all of them: among them tables
# with rules, spans and a p column, and a PNG picture.
cat >"$parts/999.body" <<'EOF'
\section{Mjerenja i rezultati}
Ovo poglavlje opisuje mjerenja. Rezultati su u tablici~\ref{tab:mjer},
slika~\ref{fig:shema} prikazuje shemu, a jednad\v{z}ba~\ref{eq:energija}
daje energiju. \v{C}itatelj \'ce na\'ci detalje u \S 2 --- i \textbf{ne}
smije ih presko\v{c}iti. Mala formula $\alpha + \beta_1 = \sqrt{x^2 + y^2}$
i jo\v{s} jedna $\frac{a}{b} \leq \int_0^1 f(x)\,dx$ u tekstu.
{\bf Podebljano} i {\em naglaseno}, \verb|\verb tekst|, fusnota\footnote{Bilje\v{s}ka.}.
% a comment line that is dropped
\begin{figure}[htb]
\centering
\epsfig{file=shema.eps,width=8cm}
\caption{Shema mjernog postava s \v{c}etiri senzora}
\label{fig:shema}
\end{figure}
\begin{table}[htb]
\begin{center}
\begin{tabular}{|l|c|r|}
\hline
Senzor & Napon [V] & Struja [mA] \\
\hline
A & 1.25 & 12 \\
B & 3.30 & 7 \\
\hline
\end{tabular}
\end{center}
\caption{Izmjereni naponi i struje}
\label{tab:mjer}
\end{table}
\begin{equation}
E = m c^2 + \frac{1}{2} m v^2
\label{eq:energija}
\end{equation}
\begin{eqnarray}
a & = & b + c \label{eq:prva} \\
d & = & \alpha \cdot e \nonumber \\
f & \approx & \gamma^2
\end{eqnarray}
Iz (\ref{eq:prva}) slijedi tvrdnja.
\begin{verbatim}
for (i = 0; i < n; i++) { s += a[i]; }
\end{verbatim}
\begin{table}[htb]
\centering
\begin{tabular}{|l|p{4cm}|c|c|r|}
\hline
\multicolumn{2}{|c|}{Uzorak} & \multicolumn{2}{c|}{Mjerenje} & Ukupno \\
\cline{3-4}
Oznaka & Opis & prvo & drugo & \\
\hline
U1 & kratki uzorak \textbf{bez} obrade & 1.5 & 1.7 & 3.2 \\
U2 & uzorak s $\alpha = 0.3$ & 2.1 & 2.0 & 4.1 \\
U3 & dugi uzorak \\ \cline{2-5}
U4 & \emph{kontrolni} & 0.9 & 1.1 & 2.0 \\
\hline
\end{tabular}
\caption{Uzorci i mjerenja}
\end{table}
\begin{tabular}{lll}
a & b & c \\ d & e & f \\ g & h & i \\
\end{tabular}
\begin{figure}[htb]
\centering
\includegraphics[width=6cm]{bench_slika}
\caption{Slika uzorka}
\end{figure}
\subsection{Zaklju\v{c}ak}
\begin{itemize}
\item prva stavka s $x_i$
\item druga stavka
\end{itemize}
\\
EOF

# The picture that \includegraphics in the block names (40 x 20 pixels),
# beside the inputs.
echo 'iVBORw0KGgoAAAANSUhEUgAAACgAAAAUAQMAAADFiO34AAAABlBMVEUAAP//AADF+ovTAAAAEUlEQVQI12NgYOD//5+B7iQAYispBUh5Hj8AAAAASUVORK5CYII=' |
    base64 -d >"$dir/bench_slika.png"

preamble() {
    printf '%s\n' '\documentclass[12pt]{article}' '\usepackage[croatian]{babel}' '\begin{document}'
}

if [[ -n $accept ]]; then
    probe="$dir/probe"
    mkdir -p "$probe"
    for b in "$parts"/*.body; do
        { preamble; cat "$b"; printf '%s\n' '\end{document}'; } >"$probe/probe.tex"
        if ! (cd "$probe" && $accept probe.tex </dev/null >/dev/null 2>&1); then
            rm -f "$b"
        fi
    done
    rm -rf "$probe"
fi

mapfile -t bodies < <(ls "$parts"/*.body)
if ((${#bodies[@]} == 0)); then
    echo "make_inputs.sh: no body left to build from" >&2
    exit 1
fi

for size in "$@"; do
    if ((size == 0)); then
        # Smoke: the examples and the hand-written block only (those kept).
        bodies=()
        for ((k = 1; k <= n_examples; k++)); do
            b="$parts/$(printf '%03d' "$k").body"
            [[ -f $b ]] && bodies+=("$b")
        done
        [[ -f $parts/999.body ]] && bodies+=("$parts/999.body")
        if ((${#bodies[@]} == 0)); then
            echo "make_inputs.sh: no body left to build from" >&2
            exit 1
        fi
    fi
    target=$((size * 1000000))
    kind=mix
    [[ -n $accept ]] && kind=common
    mix="$dir/$kind$size.tex"
    preamble >"$mix"
    total=$(wc -c <"$mix")
    round=0
    while :; do
        for b in "${bodies[@]}"; do
            cat "$b" >>"$mix"
            total=$((total + $(wc -c <"$b")))
            if ((size > 0 && total >= target)); then break 2; fi
        done
        round=$((round + 1))
        if ((size == 0)); then break; fi
    done
    printf '%s\n' '\end{document}' >>"$mix"
    [[ -n $accept ]] && continue
    sed 's/\\label{[^}]*}//g' "$mix" >"$dir/nolab$size.tex"
done
rm -rf "$parts"
