/*
 * Builds a grammar either empty or as a copy with its own pattern group but the same patterns and
 * alignments, each taking the next ID.
 */
#include "grammar/grammar.h"

#include "grammar/grammar_state.h"

grammar::grammar()
    : ID(g_grammar.next_grammar_id++), patterns(std::make_unique<reference_group>()) {}

grammar::grammar(const grammar& source)
    : tree_element(source),
      G(source.G),
      E(source.E),
      score(source.score),
      ID(g_grammar.next_grammar_id++),
      patterns(std::make_unique<reference_group>()),
      alignments(source.alignments) {
  for (tree_element* item : source.patterns->children()) patterns->add_child(item);
}
