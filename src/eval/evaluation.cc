/*
 * Scores what a run learned against gold files and renders the scores as a plain-text table, as
 * JSON or as a flat row of named cells. One call builds a single evaluation value with an optional
 * part for each gold kind, and the renderers read nothing but that value, so they can run in any
 * order once it is filled. A part left empty drops out of the text and the cells and becomes null
 * in the JSON. Figures are held as fractions and turned into per cent only when written as text.
 */
#include "eval/evaluation.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace eval {
namespace {

using ordered = nlohmann::ordered_json;

// A figure without a value becomes "-", which keeps it apart from a real zero: 0.5 gives "50.00",
// 0 gives "0.00".
std::string percent(const std::optional<double>& v) {
  if (!v) return "-";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", *v * 100);
  return buffer;
}

// "1 to 14", "3", or "none".
std::string range_text(const std::vector<int>& numbers) {
  // Only the two ends are read, so the text is exact for an ascending list without gaps: {1, 2, 3}
  // gives "1 to 3".
  if (numbers.empty()) return "none";
  if (numbers.size() == 1) return std::to_string(numbers.front());
  return std::to_string(numbers.front()) + " to " + std::to_string(numbers.back());
}

// One line of a table of precision, recall and F-score: its two labels,
// the figures and the counts.
std::string counts_line(const char* measure, const char* system, const counts& c) {
  // The field widths mirror the heading in table_text: label fields and blanks take 42 cells and
  // precision ends at cell 51, as it does there. Change both together. snprintf cuts a line that
  // outgrows the buffer instead of writing past it.
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "  %-11s %-27s %9s %7s %8s %10ld %6ld %8ld\n", measure,
                system, percent(c.precision()).c_str(), percent(c.recall()).c_str(),
                percent(c.f_score()).c_str(), c.predicted, c.gold, c.correct);
  return buffer;
}

// Has its own, narrower layout because the class table has a single label; the widths follow the
// many-to-one heading in table_text, whose first column ends at cell 34 in both.
std::string classes_line(const char* system, const class_scores& s) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "  %-20s %11s %10s %7s %15s %6ld %8ld\n", system,
                percent(s.many_to_one).c_str(), percent(s.v_measure).c_str(),
                percent(s.purity).c_str(), percent(s.inverse_purity).c_str(), s.words,
                s.predicted_classes);
  return buffer;
}

// The ordered JSON type keeps keys in the order they are assigned, so the sequence of statements
// here is the sequence in the output. Both arms of the conditional are wrapped in the JSON type
// because a double and a null have no common type. Figures stay fractions here: 0.5 is written as
// 0.5, not 50.
ordered counts_json(const counts& c) {
  ordered out;
  auto figure = [](const std::optional<double>& v) { return v ? ordered(*v) : ordered(nullptr); };
  out["precision"] = figure(c.precision());
  out["recall"] = figure(c.recall());
  out["f_score"] = figure(c.f_score());
  out["predicted"] = c.predicted;
  out["gold"] = c.gold;
  out["correct"] = c.correct;
  return out;
}

ordered segmentation_json(const segmentation_counts& s) {
  ordered out;
  out["boundaries"] = counts_json(s.boundaries);
  out["tokens"] = counts_json(s.tokens);
  out["lexicon"] = counts_json(s.lexicon);
  return out;
}

// Without scores the nullptr converts to a JSON null, so the key that receives it is still
// present.
ordered classes_json(const std::optional<class_scores>& s) {
  if (!s) return nullptr;
  ordered out;
  out["many_to_one"] = s->many_to_one;
  out["v_measure"] = s->v_measure;
  out["homogeneity"] = s->homogeneity;
  out["completeness"] = s->completeness;
  out["purity"] = s->purity;
  out["inverse_purity"] = s->inverse_purity;
  out["words"] = s->words;
  out["predicted_classes"] = s->predicted_classes;
  out["gold_classes"] = s->gold_classes;
  out["words_of_several_gold_classes"] = s->several;
  return out;
}

}  // namespace

// The evaluation has one slot per gold kind, so a second file of the same kind would overwrite the
// first one's scores. Comparing each file with those before it names the earlier file first in the
// message. An empty list passes.
void check_gold_kinds(const std::vector<gold_file>& golds) {
  for (std::size_t i = 0; i < golds.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (golds[i].kind == golds[j].kind)
        throw eval_error(std::string("two ") + kind_name(golds[i].kind) + " gold files: " +
                         golds[j].path + " and " + golds[i].path + " (one of each kind)");
    }
  }
}

// Gold kinds are checked before any scoring. With no gold files the three optional parts stay
// empty and only the run's own facts are filled in.
evaluation evaluate(const run_data& run, const std::vector<gold_file>& golds) {
  check_gold_kinds(golds);
  evaluation e;
  e.result = run.path;
  e.status = run.status;
  e.corpus = run.corpus;
  e.new_patterns = static_cast<long>(run.new_patterns.size());
  // Keeps the order of run.explained, which matters to range_text since it takes the first and
  // last entries as the range.
  for (const explained_pattern& x : run.explained) e.scored.push_back(x.number);
  for (const gold_file& gold : golds) {
    if (gold.kind == gold_kind::segmentation) {
      // The gold is worked out for the New patterns as a whole, then picked by number. Numbers
      // count from 1 and vectors from 0, so pattern 3 is read at index 2; a number must lie
      // between 1 and the count of New patterns.
      const std::vector<std::vector<int>> ends =
          segmentation_of(gold, run.new_patterns, run.corpus);
      // The four lists grow in step, so entry i is the same pattern in each. The learned words and
      // two baselines, every symbol a word and the whole pattern one word, are thus measured
      // against the same gold.
      std::vector<segmented> golden, learned, symbols, whole;
      for (const explained_pattern& x : run.explained) {
        const std::vector<std::string>& s = run.new_patterns[x.number - 1].symbols;
        const int n = static_cast<int>(s.size());
        golden.push_back({s, ends[x.number - 1]});
        learned.push_back({s, x.ends});
        symbols.push_back({s, every_symbol_a_word(n)});
        whole.push_back({s, one_word(n)});
      }
      e.segmentation = segmentation_result{gold.path, score_segmentation(learned, golden),
                                           score_segmentation(symbols, golden),
                                           score_segmentation(whole, golden)};
    } else if (gold.kind == gold_kind::brackets) {
      const std::vector<std::vector<span>> spans = brackets_of(gold, run.new_patterns, run.corpus);
      std::vector<int> lengths;
      // Parallel lists again, with lengths giving the symbol count of entry i. The right-branching
      // baseline is built from that length alone, so it owes nothing to the grammar.
      std::vector<std::vector<span>> golden, learned, right;
      for (const explained_pattern& x : run.explained) {
        const int n = static_cast<int>(run.new_patterns[x.number - 1].symbols.size());
        lengths.push_back(n);
        golden.push_back(spans[x.number - 1]);
        learned.push_back(x.constituents);
        right.push_back(right_branching(n));
      }
      e.brackets = brackets_result{gold.path, score_brackets(lengths, learned, golden),
                                   score_brackets(lengths, right, golden)};
    } else {
      // Whatever kind is neither segmentation nor brackets is read as classes, so a new gold kind
      // needs its own branch before this one.
      const class_gold classes = classes_of(gold);
      classes_result c;
      c.gold = gold.path;
      // Each held word ends up either in items or in left_out, so held equals the sum of their
      // sizes.
      c.held = static_cast<long>(run.words.size());
      std::unordered_map<std::string, long> cluster;
      std::vector<class_item> items;
      for (const learned_word& w : run.words) {
        const auto found = classes.words.find(word_key(w.symbols));
        if (found == classes.words.end()) {
          c.left_out.push_back(word_key(w.symbols));
          continue;
        }
        // Numbers the learned classes in order of first appearance. The map's size is taken before
        // the insertion, and a known name keeps its number: classes A, B, A give 0, 1, 0. Words
        // missing from the gold are skipped earlier, so a class made up of such words gets no
        // number.
        const auto [it, added] =
            cluster.try_emplace(w.class_name, static_cast<long>(cluster.size()));
        items.push_back({it->second, found->second});
      }
      c.learned = score_classes(items);
      c.one_class_per_word = score_classes(one_class_per_word(items));
      e.classes = std::move(c);
    }
  }
  return e;
}

std::string table_text(const evaluation& e) {
  std::string out = "novric-eval: " + e.result + " (run " + e.status +
                    "): the best grammar explains " + std::to_string(e.scored.size()) + " of the " +
                    std::to_string(e.new_patterns) + " New patterns (" + range_text(e.scored) +
                    "); only those are scored\n";
  // Shared by the segmentation and bracket tables; its columns must match the widths in
  // counts_line.
  const std::string head =
      "                                          precision  recall  F-score  predicted   gold  "
      "correct\n";
  if (e.segmentation) {
    const segmentation_result& s = *e.segmentation;
    out += "\nSegmentation against " + s.gold +
           ", in per cent (Brent 1999; the edges of a New pattern are no boundaries):\n";
    out += head;
    // Pointers to members let one loop print the three measures. The measure's name stands only on
    // the first of its three lines; the baselines below it pass an empty label.
    const std::pair<const char*, counts segmentation_counts::*> measures[] = {
        {"boundaries", &segmentation_counts::boundaries},
        {"tokens", &segmentation_counts::tokens},
        {"lexicon", &segmentation_counts::lexicon}};
    for (const auto& [name, member] : measures) {
      out += counts_line(name, "learned grammar", s.learned.*member);
      out += counts_line("", "every symbol a word", s.every_symbol.*member);
      out += counts_line("", "every New pattern one word", s.whole_pattern.*member);
    }
  }
  if (e.classes) {
    const classes_result& c = *e.classes;
    // No scores count as 0 words, which also selects the plural: "0 words", "1 word".
    const long scored = c.learned ? c.learned->words : 0;
    out += "\nClasses against " + c.gold + ", in per cent, over the " + std::to_string(scored) +
           " word" + (scored == 1 ? "" : "s") +
           " of the gold that the learned basic patterns hold (" + std::to_string(c.held) +
           " held, " + std::to_string(c.left_out.size()) + " not in the gold and left out):\n";
    // Both results are dereferenced on the strength of this one test, so they must be filled
    // together, as evaluate does from the same items.
    if (c.learned) {
      out +=
          "                       many-to-one  V-measure  purity  inverse purity  words  classes\n";
      out += classes_line("learned grammar", *c.learned);
      out += classes_line("one class per word", *c.one_class_per_word);
      out += "  A word of several gold classes counts as right in any of them (" +
             std::to_string(c.learned->several) + " such word" +
             (c.learned->several == 1 ? "" : "s") + ").\n";
    } else {
      out += "  no word to score\n";
    }
  }
  if (e.brackets) {
    const brackets_result& b = *e.brackets;
    out += "\nBrackets against " + b.gold +
           ", in per cent (unlabelled; constituents of two or more symbols, the whole pattern "
           "left out):\n";
    std::string f1 = head;
    // The new label is padded to the seven characters it replaces, so the columns after it do not
    // shift. The heading must contain "F-score", or replace throws for a position past the end.
    f1.replace(f1.find("F-score"), 7, "     F1");
    out += f1;
    out += counts_line("brackets", "learned grammar", b.learned);
    out += counts_line("", "right-branching", b.right_branching);
  }
  return out;
}

std::string json_text(const evaluation& e) {
  ordered out;
  out["format"] = "novric-eval/1";
  out["result"] = e.result;
  out["run_status"] = e.status;
  out["corpus"] = e.corpus;
  out["new_patterns"] = e.new_patterns;
  out["scored_new_patterns"] = e.scored;
  out["scored"] = e.scored.size();
  // Each gold kind has its key whether or not it was scored, so a reader can test for null rather
  // than for a missing key.
  if (e.segmentation) {
    ordered s;
    s["gold"] = e.segmentation->gold;
    s["learned"] = segmentation_json(e.segmentation->learned);
    s["every_symbol_a_word"] = segmentation_json(e.segmentation->every_symbol);
    s["every_new_pattern_one_word"] = segmentation_json(e.segmentation->whole_pattern);
    out["segmentation"] = s;
  } else {
    out["segmentation"] = nullptr;
  }
  if (e.classes) {
    ordered c;
    c["gold"] = e.classes->gold;
    c["words_held"] = e.classes->held;
    c["left_out"] = e.classes->left_out;
    c["several_gold_classes"] = "a word of several gold classes counts as right in any of them";
    c["learned"] = classes_json(e.classes->learned);
    c["one_class_per_word"] = classes_json(e.classes->one_class_per_word);
    out["classes"] = c;
  } else {
    out["classes"] = nullptr;
  }
  if (e.brackets) {
    ordered b;
    b["gold"] = e.brackets->gold;
    b["learned"] = counts_json(e.brackets->learned);
    b["right_branching"] = counts_json(e.brackets->right_branching);
    out["brackets"] = b;
  } else {
    out["brackets"] = nullptr;
  }
  // Indents by two blanks. With its default settings dump throws on a string that is not valid
  // UTF-8, which applies to the paths and words stored above.
  return out.dump(2) + "\n";
}

// Names must match column_cells in number and order: 1, then 9 for segmentation, 5 for classes and
// 3 for brackets, 18 with all three. The order is fixed here, whatever the order of kinds.
std::vector<std::string> column_names(const std::vector<gold_kind>& kinds) {
  std::vector<std::string> names = {"New patterns scored"};
  auto has = [&](gold_kind k) {
    for (gold_kind g : kinds) {
      if (g == k) return true;
    }
    return false;
  };
  if (has(gold_kind::segmentation)) {
    for (const char* m : {"boundary", "token", "lexicon"}) {
      for (const char* f : {" P (%)", " R (%)", " F (%)"}) names.push_back(std::string(m) + f);
    }
  }
  if (has(gold_kind::classes)) {
    for (const char* m :
         {"class words", "many-to-one (%)", "V-measure (%)", "purity (%)", "inverse purity (%)"})
      names.push_back(m);
  }
  if (has(gold_kind::brackets)) {
    for (const char* m : {"bracket P (%)", "bracket R (%)", "bracket F1 (%)"}) names.push_back(m);
  }
  return names;
}

// Lines up with column_names when the kinds given there are those of the gold files evaluated.
// Only the learned grammar's figures appear, not the baselines.
std::vector<std::string> column_cells(const evaluation& e) {
  // A missing figure gives an empty cell here, not the "-" of the text table.
  auto cell = [](const std::optional<double>& v) { return v ? percent(v) : std::string(); };
  auto add_counts = [&](std::vector<std::string>& cells, const counts& c) {
    cells.push_back(cell(c.precision()));
    cells.push_back(cell(c.recall()));
    cells.push_back(cell(c.f_score()));
  };
  std::vector<std::string> cells = {std::to_string(e.scored.size())};
  if (e.segmentation) {
    add_counts(cells, e.segmentation->learned.boundaries);
    add_counts(cells, e.segmentation->learned.tokens);
    add_counts(cells, e.segmentation->learned.lexicon);
  }
  if (e.classes) {
    const std::optional<class_scores>& s = e.classes->learned;
    // Without scores this still adds five cells, "0" and four empty ones, so the bracket cells
    // after them stay under their names.
    cells.push_back(std::to_string(s ? s->words : 0));
    for (double class_scores::*m : {&class_scores::many_to_one, &class_scores::v_measure,
                                    &class_scores::purity, &class_scores::inverse_purity})
      cells.push_back(s ? percent((*s).*m) : "");
  }
  if (e.brackets) add_counts(cells, e.brackets->learned);
  return cells;
}

}  // namespace eval
