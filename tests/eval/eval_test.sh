#!/usr/bin/env bash
# novric-corpus, novric --result, then novric-eval:
#   eval_test.sh NOVRIC_EVAL NOVRIC_CORPUS NOVRIC EXAMPLES_DIR
#
# On the examples' sentences, with the lexicon and rule and without them,
# the scores novric-eval gives (--json) equal those the script below
# computes on its own from the result file's segments, classes and
# constituents and from the gold files; the committed gold files are those
# novric-corpus writes; the table says how many New patterns are scored;
# gold files that do not fit the corpus are refused with their file and
# line, status 1; and the command line's errors.
set -u
# shellcheck source=../tools/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/checks.sh"
eval_tool=$(realpath "$1")
corpus_tool=$(realpath "$2")
novric=$(realpath "$3")
examples=$(realpath "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# The scores worked out from the result file alone: segmentation from the
# segments' symbols, classes from the classes' members and the kinds of
# the best grammar's patterns, brackets from the constituents. The gold
# files here are of one-letter symbols. Compares them with novric-eval's
# JSON and prints each difference.
cat >independent.py <<'PYTHON'
import json, math, sys

result = json.load(open(sys.argv[1]))
scores = json.load(open(sys.argv[2]))
gold = {}
for path in sys.argv[3:]:
    name = path.rsplit("/", 1)[-1]
    gold[name.split(".")[0]] = [l.rstrip("\n") for l in open(path, encoding="utf-8")]

best = result["best_grammar"]
new = {p["number"]: p["symbols"] for p in result["corpus"]["new_patterns"]}
explained = [a["new_pattern"] for a in best["alignments"]]
problems = []

def near(what, got, want):
    if want is None or got is None:
        if want != got:
            problems.append(f"{what}: {got} against {want}")
    elif abs(got - want) > 1e-9:
        problems.append(f"{what}: {got} against {want}")

def prf(what, got, predicted, gold_n, correct):
    p = correct / predicted if predicted else None
    r = correct / gold_n if gold_n else None
    f = None if p is None or r is None else (0.0 if p + r == 0 else 2 * p * r / (p + r))
    for key, want in (("predicted", predicted), ("gold", gold_n), ("correct", correct)):
        if got[key] != want:
            problems.append(f"{what} {key}: {got[key]} against {want}")
    near(what + " precision", got["precision"], p)
    near(what + " recall", got["recall"], r)
    near(what + " F", got["f_score"], f)

def words_to_spans(words):
    spans, at = [], 0
    for w in words:
        spans.append((at, at + len(w)))
        at += len(w)
    return spans

def seg_scores(what, got, cut):
    b = [0, 0, 0]; t = [0, 0, 0]; lp, lg = set(), set()
    for n in explained:
        symbols = new[n]
        g = words_to_spans(gold["segmentation"][n - 1].split())
        p = cut(n, symbols)
        gb = {e for _, e in g[:-1]}; pb = {e for _, e in p[:-1]}
        b[0] += len(pb); b[1] += len(gb); b[2] += len(pb & gb)
        t[0] += len(p); t[1] += len(g); t[2] += len(set(p) & set(g))
        lp |= {tuple(symbols[s:e]) for s, e in p}
        lg |= {tuple(symbols[s:e]) for s, e in g}
    prf(what + " boundaries", got["boundaries"], *b)
    prf(what + " tokens", got["tokens"], *t)
    prf(what + " lexicon", got["lexicon"], len(lp), len(lg), len(lp & lg))

segments = {a["new_pattern"]: [(s["start"], s["end"]) for s in a["alignment"]["segments"]]
            for a in best["alignments"]}
if "segmentation" in gold:
    s = scores["segmentation"]
    for a in best["alignments"]:
        joined = [x for seg in a["alignment"]["segments"] for x in seg["symbols"]]
        if joined != new[a["new_pattern"]]:
            problems.append(f"the segments of {a['new_pattern']} do not spell it")
    seg_scores("learned", s["learned"], lambda n, sy: segments[n])
    seg_scores("every symbol", s["every_symbol_a_word"],
               lambda n, sy: [(i, i + 1) for i in range(len(sy))])
    seg_scores("one word", s["every_new_pattern_one_word"],
               lambda n, sy: [(0, len(sy))] if sy else [])

def entropy(counts):
    total = sum(counts)
    return -sum(c / total * math.log(c / total) for c in counts if c)

def class_scores(what, got, items):
    # items: (cluster, [gold classes in file order])
    if not items:
        if got is not None:
            problems.append(f"{what}: scores where no word is scored")
        return
    order = {}
    for _, gs in items:
        for g in gs:
            order.setdefault(g, len(order))
    mapped = {}
    for c in {c for c, _ in items}:
        counts = {}
        for c2, gs in items:
            if c2 == c:
                for g in gs:
                    counts[g] = counts.get(g, 0) + 1
        mapped[c] = min(counts, key=lambda g: (-counts[g], gold_order[g]))
    labels = [(c, mapped[c] if mapped[c] in gs else gs[0]) for c, gs in items]
    n = len(labels)
    right = sum(1 for c, g in labels if g == mapped[c])
    clusters = {c for c, _ in labels}; classes = {g for _, g in labels}
    pair = {}
    for x in labels:
        pair[x] = pair.get(x, 0) + 1
    purity = sum(max(v for (c, g), v in pair.items() if c == k) for k in clusters) / n
    inverse = sum(max(v for (c, g), v in pair.items() if g == k) for k in classes) / n
    size_c = {k: sum(v for (c, g), v in pair.items() if c == k) for k in clusters}
    size_g = {k: sum(v for (c, g), v in pair.items() if g == k) for k in classes}
    h_g = entropy(list(size_g.values())); h_c = entropy(list(size_c.values()))
    h_g_c = -sum(v / n * math.log(v / size_c[c]) for (c, g), v in pair.items())
    h_c_g = -sum(v / n * math.log(v / size_g[g]) for (c, g), v in pair.items())
    h = 1.0 if h_g == 0 else 1 - h_g_c / h_g
    comp = 1.0 if h_c == 0 else 1 - h_c_g / h_c
    v = 0.0 if h + comp == 0 else 2 * h * comp / (h + comp)
    if got is None:
        problems.append(f"{what}: no scores")
        return
    for key, want in (("many_to_one", right / n), ("purity", purity), ("inverse_purity", inverse),
                      ("homogeneity", h), ("completeness", comp), ("v_measure", v)):
        near(f"{what} {key}", got[key], want)
    if got["words"] != n:
        problems.append(f"{what} words: {got['words']} against {n}")

if "classes" in gold:
    gold_classes, gold_order = {}, {}
    for line in gold["classes"]:
        if not line.strip():
            continue
        word, names = line.split("\t", 1)
        for c in names.split(","):
            c = c.strip().lstrip("%")
            gold_order.setdefault(c, len(gold_order))
            gold_classes.setdefault(word.replace(" ", ""), [])
            if c not in gold_classes[word.replace(" ", "")]:
                gold_classes[word.replace(" ", "")].append(c)
    made = {p["id"] for p in best["patterns"] if p["kind"] is not None}
    seen_patterns, seen_words, items = set(), set(), []
    for c in result["classes"]:
        for m in c["members"]:
            contents = m["contents"]
            if m["pattern"] not in made or m["pattern"] in seen_patterns:
                continue
            seen_patterns.add(m["pattern"])
            if any(x in ("<", ">") or x.startswith("%") for x in contents):
                continue
            if not contents or tuple(contents) in seen_words:
                continue
            seen_words.add(tuple(contents))
            word = "".join(contents)
            if word in gold_classes:
                items.append((c["name"], gold_classes[word]))
    got = scores["classes"]
    class_scores("learned classes", got["learned"], items)
    class_scores("one class per word", got["one_class_per_word"],
                 [(i, gs) for i, (_, gs) in enumerate(items)])
    print(f"classes: {len(items)} words scored")

def bracket_spans(line):
    spans, stack, at = set(), [], 0
    for ch in line:
        if ch == "(":
            stack.append(at)
        elif ch == ")":
            spans.add((stack.pop(), at))
        elif ch != " ":
            at += 1
    return spans

def keep(spans, n):
    return {(s, e) for s, e in spans if e - s >= 2 and (s, e) != (0, n)}

if "brackets" in gold:
    learned, right = [0, 0, 0], [0, 0, 0]
    for a in best["alignments"]:
        n = len(new[a["new_pattern"]])
        g = keep(bracket_spans(gold["brackets"][a["new_pattern"] - 1]), n)
        todo, p = list(a["alignment"]["constituents"]), set()
        while todo:
            c = todo.pop()
            if c["start"] is not None:
                p.add((c["start"], c["end"]))
            todo += c["children"]
        p = keep(p, n)
        r = keep({(i, n) for i in range(1, n)}, n)
        for total, spans in ((learned, p), (right, r)):
            total[0] += len(spans); total[1] += len(g); total[2] += len(spans & g)
    prf("brackets learned", scores["brackets"]["learned"], *learned)
    prf("brackets right-branching", scores["brackets"]["right_branching"], *right)

if scores["scored_new_patterns"] != explained or scores["scored"] != len(explained):
    problems.append("the scored New patterns are not those the best grammar explains")
for p in problems:
    print(p)
sys.exit(1 if problems else 0)
PYTHON

params=$examples/template.params
golds=("$examples/gold/segmentation.gold" "$examples/gold/classes.gold"
  "$examples/gold/brackets.gold")

# The committed gold files are those novric-corpus writes, and the
# brackets fit the sentences.
"$corpus_tool" --lexicon "$examples/sentences.lexicon" --rules "$examples/sentences.rules" \
  --gold gold "$examples/sentences.txt" >with.corpus
check "novric-corpus writes the corpus and its gold" &&
  cmp gold/segmentation.gold "$examples/gold/segmentation.gold" &&
  cmp gold/classes.gold "$examples/gold/classes.gold"
check "examples/gold holds the gold files novric-corpus writes"

# run NAME: novric --result on NAME.corpus, then novric-eval --json and its
# table against the examples' gold.
run() {
  "$novric" --result "$1.result" "$1.corpus" "$params" "$1.report" "$1.tex" "$1.plot" 2>"$1.err" &&
    "$eval_tool" --json "$1.result" "${golds[@]}" >"$1.json" &&
    "$eval_tool" "$1.result" "${golds[@]}" >"$1.table"
}

# With the lexicon and the rule; then the sentences alone, where the
# classes are learned, scored against the lexicon itself as class gold.
run with
check "novric --result then novric-eval, with the lexicon and the rule"
python3 independent.py with.result with.json "${golds[@]}"
check "the scores with the lexicon are those computed from the result file"
"$corpus_tool" "$examples/sentences.txt" >alone.corpus
golds[1]=$examples/sentences.lexicon
run alone
check "novric --result then novric-eval, the sentences alone"
python3 independent.py alone.result alone.json "${golds[@]}" "$examples/gold/classes.gold" >alone.check
check "the scores of the sentences alone are those computed from the result file"
cat alone.check
grep -qE '^classes: [1-9][0-9]* words scored$' alone.check
check "some learned words are scored against the class gold"

grep -qx 'novric-eval: with.result (run complete): the best grammar explains 14 of the 14 New patterns (1 to 14); only those are scored' with.table
check "the table says how many New patterns are scored"
grep -q 'counts as right in any of them' alone.table && grep -q '^ *right-branching ' with.table &&
  grep -q '^              every New pattern one word ' with.table
check "the table names the baselines and how a word of several classes counts"

# A result whose best grammar explains only the last New patterns: the
# others are not scored, and the output says so.
python3 - with.result part.result <<'PYTHON'
import json, sys
r = json.load(open(sys.argv[1]))
b = r["best_grammar"]
b["alignments"] = b["alignments"][10:]
b["new_patterns_explained"] = b["new_patterns_explained"][10:]
json.dump(r, open(sys.argv[2], "w"))
PYTHON
"$eval_tool" --json part.result "${golds[@]}" >part.json &&
  python3 independent.py part.result part.json "${golds[@]}" "$examples/gold/classes.gold" >/dev/null &&
  "$eval_tool" part.result "$examples/gold/segmentation.gold" |
  grep -q 'explains 4 of the 14 New patterns (11 to 14); only those are scored'
check "only the explained New patterns are scored"

# refused STATUS MESSAGE ARGS...: novric-eval ends with STATUS, its
# standard error holding MESSAGE, and prints nothing.
refused() {
  local want=$1 message=$2 status=0
  shift 2
  "$eval_tool" "$@" >refused.out 2>refused.err || status=$?
  [ "$status" = "$want" ] && grep -qF -- "$message" refused.err && [ ! -s refused.out ] ||
    { echo "status $status:" && cat refused.err && false; }
}
head -n 13 "$examples/gold/segmentation.gold" >short.gold
refused 1 "short.gold:14: the file ends after 13 lines, but the corpus with.corpus has 14 New patterns" \
  with.result short.gold
check "a gold file of fewer lines is refused, naming its file and line"
{ cat "$examples/gold/segmentation.gold" && echo "one more"; } >long.gold
refused 1 "long.gold:15: one line more than the 14 New patterns of the corpus with.corpus" \
  with.result long.gold
check "a gold file of more lines is refused"
sed '3s/the dog/the cat/' "$examples/gold/segmentation.gold" >wrong.gold
refused 1 "wrong.gold:3: its symbols (t h e c a t s l e e p s) are not those of New pattern 3 (line 8 of with.corpus) (t h e d o g s l e e p s)" \
  with.result wrong.gold
check "a line whose letters differ from its New pattern is refused with its line"
sed '2s/(runs)/(runs/' "$examples/gold/brackets.gold" >open.gold
refused 1 'open.gold:2: 1 "(" left open' with.result open.gold
check "brackets that do not pair are refused with their line"
printf 'the D\n' >classes.txt
refused 1 "classes.txt:1: no tab" with.result classes.txt
check "a class line without a tab is refused with its line"
refused 1 "two segmentation gold files" with.result "$examples/gold/segmentation.gold" long.gold
check "two gold files of one kind are refused"
echo '{"format": "novric-result/1"' >broken.result
refused 1 "broken.result: not a result file of format novric-result/1: it is not JSON" \
  broken.result "$examples/gold/segmentation.gold"
check "a result file that is not JSON is refused"
refused 1 "cannot read missing.result" missing.result "$examples/gold/segmentation.gold"
check "a result file that cannot be read is refused"
refused 1 "cannot read $work: it is a folder" with.result "$work"
check "a folder is no gold file"
refused 1 "no gold file given" with.result
check "a result without gold is a usage error"
refused 1 "unknown option '--table'" --table with.result "$examples/gold/segmentation.gold"
check "an unknown option is a usage error"
"$eval_tool" --help | grep -q '^usage: novric-eval \[--json\] RESULT GOLD\.\.\.$' &&
  "$eval_tool" --version | grep -qx 'novric-eval [0-9.]*'
check "--help and --version"
"$eval_tool" with.result "${golds[@]}" >/dev/full 2>full.err
[ $? = 1 ] && grep -q 'cannot write the scores' full.err
check "a failed write of the scores ends with status 1"

finish_checks eval
