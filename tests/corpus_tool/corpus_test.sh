#!/usr/bin/env bash
# novric-corpus then novric: corpus_test.sh NOVRIC_CORPUS NOVRIC EXAMPLES_DIR
#
# The corpus written from a text reproduces its sentences as the report's
# New patterns, in order, letter by letter or word by word, awkward
# characters included; with the lexicon and the rules novric reads it with
# no warning and takes every code symbol for an ID symbol; the gold files
# are as the README's formats say; refused words, empty lines, the corpus
# text limit and the command line.
set -u
# shellcheck source=../tools/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/checks.sh"
tool=$(realpath "$1")
novric=$(realpath "$2")
examples=$(realpath "$3")
params=$examples/template.params
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# new_listing REPORT: the report's listing of New, one pattern a line, the
# lines of a wrapped pattern joined again.
new_listing() {
  awk '/^NEW PATTERNS:$/ { on = 1; next }
       /^OLD PATTERNS:/ { if (p != "") print p; exit }
       on { if ($0 == "") { if (p != "") print p; p = "" } else p = p $0 }' "$1"
}

# run_novric NAME: runs novric on NAME.corpus; its standard error is in
# NAME.err.
run_novric() {
  "$novric" "$1.corpus" "$params" "$1.report" "$1.tex" "$1.plot" 2>"$1.err"
}

# spelt FILE: the report's listing of New expected for the text FILE in
# letters: ID and number, then each sentence's characters apart, blanks
# dropped (ASCII texts only).
spelt() {
  awk '{ gsub(/[ \t]/, ""); s = ""
         for (i = 1; i <= length($0); i++) s = s (i > 1 ? " " : "") substr($0, i, 1)
         print "ID" NR " (" s ")" }' "$1"
}

# The examples, with the lexicon, the rules and the gold.
"$tool" --lexicon "$examples/sentences.lexicon" --rules "$examples/sentences.rules" \
  --gold gold "$examples/sentences.txt" >ex.corpus 2>ex.tool.err
check "novric-corpus writes the examples' corpus" && [ ! -s ex.tool.err ]
check "with no message"
run_novric ex && [ ! -s ex.err ]
check "novric runs it with no warning"
diff <(new_listing ex.report) <(spelt "$examples/sentences.txt")
check "the report lists the sentences as New patterns, letter by letter, in order"
grep -qx '  (< !%S !0 < %D > < %N > < %V > >)' ex.corpus &&
  grep -qx '  (< !%D !0 t h e >)' ex.corpus && grep -qx '  (< !%N !1 d o g >)' ex.corpus
check "the rule and the words are coded Old patterns, every code symbol marked"
statuses=$(awk '/^ORIGINAL PATTERNS IN OLD:/ { on = 1 } /^Size of Old/ { on = 0 } on' ex.report |
  grep -oE '(CCS|DS), (ID|CNT)' | sort | uniq -c | awk '{ print $2, $3 }')
[ "$statuses" = "CCS, CNT
CCS, ID
DS, ID" ] && [ "$(grep -c '^ID[0-9]* Coding cost' ex.report)" -ge 10 ]
check "every class name and number of Old is an ID symbol (the references < %D > are contents)"
cmp gold/segmentation.gold "$examples/sentences.txt"
check "segmentation.gold: the text's words, one sentence a line"
cmp gold/classes.gold "$examples/sentences.lexicon"
check "classes.gold: word<TAB>class, one word a line"

# The test notices a warning: the same corpus with one '!' dropped.
sed 's/(< !%D !0 t h e >)/(< !%D 0 t h e >)/' ex.corpus >unmarked.corpus
run_novric unmarked
grep -q "code symbols without one" unmarked.err
check "novric warns of the corpus with one code symbol unmarked (the check above is not blind)"

# Awkward characters as letters: quoted or kept as they are, read back
# under their own names.
printf '%s\n' 'a,b (c) [d]' '!e *f' 'h!i "j' >awkward.txt
! "$tool" awkward.txt >/dev/null 2>awkward.err && grep -q '^novric-corpus: awkward.txt:3:5: ' awkward.err
check "a double quote in the text is refused with its line and column"
printf '%s\n' 'a,b (c) [d]' '!e *f g*h' 'h!i ok' 'x* *y z!' >awkward.txt
"$tool" awkward.txt >awkward.corpus && run_novric awkward && [ ! -s awkward.err ]
check "awkward letters make a corpus that novric reads"
cat >awkward.expected <<'LIST'
ID1 (a , b ( c ) [ d ])
ID2 (! e * f g * h)
ID3 (h ! i o k)
ID4 (x * * y z !)
LIST
diff <(new_listing awkward.report) awkward.expected
check "each awkward letter is a symbol of its own name"
grep -qx '  (a "," b "(" c ")" "\[" d "\]")' awkward.corpus
check "commas and brackets are quoted"

# Words.
printf '%s\n' 'Hello, world!' '!wow *star f(x) a*2' 'the cat' >words.txt
printf 'the\tD\nHello,\tI\nworld!\tN,X\ncat\tN\ncat\tX\n' >words.lexicon
"$tool" --units words --lexicon words.lexicon --gold wgold words.txt >words.corpus 2>words.tool.err &&
  run_novric words && [ ! -s words.err ]
check "words make a corpus that novric reads with no warning"
cat >words.expected <<'LIST'
ID1 (Hello, world!)
ID2 (!wow *star f(x) a*2)
ID3 (the cat)
LIST
diff <(new_listing words.report) words.expected
check "each word is one symbol of its own name"
grep -qx '  (< !%I !0 "Hello," >)' words.corpus && grep -qx '  (< !%N !%X !1 cat >)' words.corpus
check "the lexicon's words are single symbols, quoted as the text's are, a word of two classes in both"
printf '%s\n' 'Hello, | world!' '!wow | *star | f(x) | a*2' 'the | cat' | cmp - wgold/segmentation.gold
check "the words' segmentation gold separates words by ' | '"
printf 'the\tD\nHello,\tI\nworld!\tN,X\ncat\tN,X\n' | cmp - wgold/classes.gold
check "the class gold gives a word all its classes"
grep -q "class D has one member only ('the')" words.tool.err &&
  grep -q "class I has one member only ('Hello,')" words.tool.err
check "a class of one member is warned of"

# Refusals, each with its line and column; nothing is written.
refusals=(
  "a 5x|1:3|digit"
  "ok %D|1:4|class name"
  "#x|1:1|discrimination symbol"
  "a <|1:3|bracket"
  "x>|1:2|bracket"
  "no~te|1:3|'~'"
  "a \"b\"|1:3|double quote"
  $'a\x01b|1:2|control character 0x01'
  $'caf\xe9|1:4|not part of UTF-8'
  "é 9|1:3|digit"
)
for entry in "${refusals[@]}"; do
  line=${entry%%|*}
  rest=${entry#*|}
  place=${rest%%|*}
  reason=${rest#*|}
  label=$(printf '%q' "$line")
  printf 'fine\n%s\n' "$line" >refused.txt
  rm -rf rgold
  ! "$tool" --gold rgold refused.txt >refused.corpus 2>refused.err &&
    grep -q "^novric-corpus: refused.txt:2:${place#1:}: .*$reason" refused.err &&
    [ ! -s refused.corpus ] && [ ! -e rgold ]
  check "refused with its place, nothing written: $label"
done
printf 'ok\n%s\n' "$(printf 'w%.0s' {1..99})" >long.txt
! "$tool" --units words long.txt >/dev/null 2>long.err && grep -q 'long.txt:2:99: .*99 bytes' long.err
check "a word of 99 bytes is refused"
printf 'a\n9\n9\n' >many.txt
for _ in $(seq 30); do echo 1 >>many.txt; done
! "$tool" many.txt >/dev/null 2>many.err && grep -q '\.\.\. and 12 more' many.err &&
  grep -q '32 problems; no corpus written' many.err
check "many refusals: the first 20 are shown, then their count"

# Empty and blank lines are skipped and counted.
printf 'the cat\n\n  \nthe dog\n\n' >gaps.txt
"$tool" gaps.txt >gaps.corpus 2>gaps.err &&
  grep -qx 'novric-corpus: gaps.txt: 3 empty lines skipped (lines 2, 3 and 5)' gaps.err &&
  run_novric gaps && diff <(new_listing gaps.report) <(printf '%s\n' 'ID1 (t h e c a t)' 'ID2 (t h e d o g)')
check "empty lines are skipped and counted on standard error"
printf '\n \n' >none.txt
! "$tool" none.txt >/dev/null 2>none.err && grep -q 'holds no sentence' none.err
check "a text with no sentence is refused"

# The corpus text limit of novric without --no-limits, at the edge: in
# words, a sentence "a" is the line "  (a)" (6 characters with its line
# end) and "ab" the line "  (ab)" (7); the rest of the text after END_KEY
# is 17 characters. 3 x 7 + 827 x 6 + 17 = 5000, 4 x 7 + 826 x 6 + 17 = 5001.
printf 'PARAMETERS\nEND_PARAMETERS\n' >zero.params
edge() { # edge LONG SHORT > TEXT
  for _ in $(seq "$1"); do echo ab; done
  for _ in $(seq "$2"); do echo a; done
}
edge 3 827 >e5000.txt
edge 4 826 >e5001.txt
"$tool" --units words e5000.txt >e5000.corpus 2>e5000.tool.err && [ ! -s e5000.tool.err ]
check "no warning for a corpus text of 5000 characters"
"$novric" e5000.corpus zero.params e5000.report e5000.tex e5000.plot 2>/dev/null
grep -q '^Corpus loaded successfully' e5000.report
check "(novric without --no-limits reads it)"
"$tool" --units words e5001.txt >e5001.corpus 2>e5001.tool.err &&
  grep -qx 'novric-corpus: warning: the corpus text (after END_KEY) is 5001 characters long, and novric reads at most 5000 without --no-limits: run novric --no-limits' e5001.tool.err
check "a corpus text of 5001 characters is warned of"
"$novric" e5001.corpus zero.params e5001.report e5001.tex e5001.plot 2>/dev/null
grep -q "Array overflow in 'in_syntax'" e5001.report
check "(novric without --no-limits does refuse it)"

# Lexicon and rules that cannot make a corpus.
printf 'S = D X\n' >bad.rules
! "$tool" --lexicon "$examples/sentences.lexicon" --rules bad.rules "$examples/sentences.txt" \
  >/dev/null 2>bad.err && grep -q '^novric-corpus: bad.rules:1: class X has no member' bad.err
check "a rule that joins a class with no member is refused"
printf 'the\tD\nthe cat\tN\n' >bad.lexicon
! "$tool" --lexicon bad.lexicon "$examples/sentences.txt" >/dev/null 2>bad.err &&
  grep -q '^novric-corpus: bad.lexicon:2:1: ' bad.err
check "a lexicon word with a blank is refused with its place"

# The command line.
for args in "" "--units" "--units letter x.txt" "--bogus x.txt" "a.txt b.txt" \
  "--gold" "--lexicon a --lexicon b x.txt" "missing.txt"; do
  # shellcheck disable=SC2086
  ! "$tool" $args >/dev/null 2>cli.err && grep -q '^novric-corpus: ' cli.err
  check "command line refused with a message: '$args'"
done
"$tool" --help | grep -q '^usage: novric-corpus' && "$tool" --version | grep -q '^novric-corpus '
check "--help and --version"
printf 'the cat\n' | "$tool" - >stdin.corpus && grep -qx '  (t h e c a t)' stdin.corpus &&
  head -1 stdin.corpus | grep -qx 'Corpus of 1 sentence as letters, written by novric-corpus.'
check "'-' reads the text from standard input"

finish_checks corpus_tool
