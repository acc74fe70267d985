#!/usr/bin/env bash
# document.sh STYLE DATABASE PACKAGE CITED: the doc.tex of a case on stdout.
# PACKAGE: - , natbib, natbib-numbers, or biblatex (STYLE is then biblatex's style=).
style=$1 database=$2 package=${3:--} cited=${4:-}
printf '%s\n' '\documentclass{article}' '\usepackage[utf8]{inputenc}' '\usepackage{url}'
case $package in
    natbib) printf '%s\n' '\usepackage{natbib}' ;;
    natbib-numbers) printf '%s\n' '\usepackage[numbers]{natbib}' ;;
    biblatex) printf '%s\n' "\\usepackage[style=$style]{biblatex}" "\\addbibresource{$database.bib}" ;;
esac
printf '%s\n' '\begin{document}'
[ -n "$cited" ] && printf 'Cited: \\cite{%s}.\n' "${cited//,/\}, \\cite\{}"
if [ "$package" = biblatex ]; then
    printf '%s\n' '\nocite{*}' '\printbibliography' '\end{document}'
else
    printf '%s\n' '\nocite{*}' "\\bibliographystyle{$style}" "\\bibliography{$database}" '\end{document}'
fi
