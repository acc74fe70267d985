#!/usr/bin/env bash
# document.sh STYLE DATABASE PACKAGE CITED: the doc.tex of a case on stdout.
style=$1 database=$2 package=${3:--} cited=${4:-}
printf '%s\n' '\documentclass{article}' '\usepackage[utf8]{inputenc}' '\usepackage{url}'
case $package in
    natbib) printf '%s\n' '\usepackage{natbib}' ;;
    natbib-numbers) printf '%s\n' '\usepackage[numbers]{natbib}' ;;
esac
printf '%s\n' '\begin{document}'
[ -n "$cited" ] && printf 'Cited: \\cite{%s}.\n' "${cited//,/\}, \\cite\{}"
printf '%s\n' '\nocite{*}' "\\bibliographystyle{$style}" "\\bibliography{$database}" '\end{document}'
