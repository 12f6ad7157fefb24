#!/usr/bin/env python3
"""Writes the benchmark corpora of NOVRIC into a folder.

    bench/make_corpora.py OUTDIR            the standard set (below)
    bench/make_corpora.py OUTDIR --sentences N [--random]
                                            one corpus of N New patterns
    bench/make_corpora.py OUTDIR --large N [N ...]
                                            the large corpora (below), for
                                            runs with --no-limits
    bench/make_corpora.py OUTDIR --words N [N ...]
                                            the word corpora (below), also
                                            for runs with --no-limits

The standard set:

  sentences-6.corpus     6 New sentences
  sentences-20.corpus    20 New sentences
  sentences-60.corpus    60 New sentences
  sentences-max.corpus   MAX_SENTENCES New sentences: the largest sentence
                         corpus that a learning run completes with status 0
  random-max.corpus      RANDOM_MAX New patterns of words of random letters:
                         the largest such corpus that completes

Every corpus is spelled letter by letter, as examples/demo.corpus is. The
sentences come from a small grammar (determiner, adjective, noun, verb), so
they share words and phrases. Old holds, bracketed and coded, a lexicon of
part of the words, each a member of its class (%D, %A, %N, %V), and a few
stored sentences of class %S:

    (< %N 0 c a t >)   (< %S 0 t h e d o g r a n >)

The large corpora, large-N.corpus, hold N New sentences of a larger
grammar (three determiners, four adjectives, eight nouns, four intransitive
and four transitive verbs), each sentence once; the first N of a larger one
are those of a smaller one. Old holds the whole lexicon, coded, and one
abstract sentence pattern of class references for each sentence shape:

    (< %N 0 c a t >)   (< %S 0 < %D > < %N > < %V > >)

From 300 sentences on, their corpus text is over the 5000 characters the
program reads without --no-limits (100 sentences take some 3900).

The word corpora, words-N.corpus, have the shapes and the Old patterns of
the large corpora, over a lexicon of real English words of up to eight
letters (12 determiners, 40 adjectives, 80 nouns, 30 intransitive and 40
transitive verbs), so that the sentences are longer and seldom share a
word: short real sentences, such as (t h i s f a l c o n w o r k e d).

The output is the same for the same seed on every machine.
"""

import argparse
import os
import random
import sys

SEED = 20240601

# The corpus text (after END_KEY, up to "~") holds at most this many
# characters; the loader refuses a longer one.
TEXT_LIMIT = 5000

# The largest numbers of New patterns that runs with params/learn.params and
# params/probabilities.params complete with exit status 0 (both parameter
# sets meet the same limits). The corpus text limit is far off: 142
# sentences fit in it. What ends the other runs (exit status 1):
#   sentences 64 to 81: "Array overflow in sort_by_name", after learning
#       (the symbols of Old then have 999 distinct names or more);
#   sentences 82 to 142: "max_alignment_length has been exceeded", while
#       learning from the 82nd (a composite alignment of 200 columns or
#       more is to be drawn);
#   random 39 and more: "Array overflow in sort_by_name" (and, at 100,
#       "max_alignment_length has been exceeded").
# Change the grammar, the seed or the parameters, and these move.
MAX_SENTENCES = 63
RANDOM_MAX = 38

DETERMINERS = ["the", "a"]
ADJECTIVES = ["big", "red"]
NOUNS = ["cat", "dog", "man", "bird"]
INTRANSITIVE = ["sat", "ran"]
TRANSITIVE = ["saw", "ate"]

# The words of the lexicon that Old stores as patterns of their class; the
# others have to be learned from the New sentences.
STORED_WORDS = {
    "%D": ["the", "a"],
    "%A": ["big", "red"],
    "%N": ["cat", "dog", "man"],
    "%V": ["sat", "ran", "saw"],
}
STORED_SENTENCES = ["the dog ran", "a cat sat", "the man saw a dog"]

# The grammar of the large corpora, its lexicon by class as Old stores it,
# and the sentence shapes that Old stores as patterns of class references.
LARGE_INTRANSITIVE = ["sat", "ran", "slept", "sang"]
LARGE_TRANSITIVE = ["saw", "ate", "liked", "met"]
LARGE_LEXICON = {
    "%D": ["the", "a", "my"],
    "%A": ["big", "red", "old", "small"],
    "%N": ["cat", "dog", "man", "bird", "girl", "fish", "cow", "boy"],
    "%V": LARGE_INTRANSITIVE + LARGE_TRANSITIVE,
}
LARGE_SHAPES = [
    "< %D > < %N > < %V >",
    "< %D > < %A > < %N > < %V >",
    "< %D > < %N > < %V > < %D > < %N >",
    "< %D > < %A > < %N > < %V > < %D > < %A > < %N >",
]


# The grammar of the word corpora: the shapes of the large corpora over a
# lexicon of real English words of up to eight letters, large enough that a
# sentence seldom repeats a word of another.
WORDS_INTRANSITIVE = [
    "slept", "laughed", "waited", "smiled", "arrived", "vanished", "shouted", "danced",
    "wandered", "listened", "trembled", "returned", "stumbled", "hiccuped", "whistled",
    "snored", "cried", "jumped", "fainted", "yawned", "frowned", "sneezed", "prayed",
    "rested", "escaped", "shivered", "giggled", "knelt", "sighed", "worked",
]
WORDS_TRANSITIVE = [
    "watched", "followed", "painted", "borrowed", "carried", "noticed", "admired",
    "pushed", "visited", "greeted", "ignored", "kissed", "feared", "blamed", "chased",
    "thanked", "helped", "warned", "trusted", "invited", "rescued", "punished", "praised",
    "touched", "answered", "examined", "measured", "captured", "defended", "disliked",
    "guarded", "hugged", "imitated", "judged", "offended", "pleased", "rewarded",
    "selected", "teased", "wrapped",
]
WORDS_LEXICON = {
    "%D": ["the", "a", "my", "this", "that", "every", "some", "his", "her", "our", "your",
           "their"],
    "%A": ["quiet", "gentle", "clever", "brave", "ancient", "narrow", "golden", "silent",
           "hungry", "curious", "nervous", "elegant", "shabby", "proud", "lonely", "sleepy",
           "yellow", "wooden", "tiny", "enormous", "polite", "foolish", "wealthy", "humble",
           "furious", "gloomy", "cheerful", "famous", "modest", "distant", "frozen", "dusty",
           "purple", "stubborn", "wicked", "jealous", "honest", "careful", "tired", "weary"],
    "%N": ["teacher", "farmer", "sailor", "doctor", "soldier", "painter", "baker", "monkey",
           "rabbit", "donkey", "parrot", "turtle", "giraffe", "leopard", "camel", "dolphin",
           "student", "lawyer", "butcher", "dancer", "witch", "wizard", "princess", "knight",
           "pirate", "captain", "merchant", "prophet", "shepherd", "hunter", "fisher",
           "tailor", "banker", "pilot", "nurse", "singer", "beggar", "emperor", "goblin",
           "dragon", "falcon", "panther", "squirrel", "hamster", "kitten", "puppy", "lion",
           "tiger", "gorilla", "penguin", "spider", "beetle", "lizard", "walrus", "otter",
           "badger", "weasel", "ostrich", "pelican", "peacock", "sparrow", "raven",
           "stranger", "neighbor", "visitor", "cousin", "uncle", "grandma", "widow",
           "orphan", "tourist", "judge", "mayor", "poet", "actor", "clown", "monk",
           "bishop", "duke", "queen"],
    "%V": WORDS_INTRANSITIVE + WORDS_TRANSITIVE,
}


def spell(words):
    """The letters of the words, one symbol each."""
    return " ".join(" ".join(word) for word in words.split())


def noun_phrase(rng, determiners=DETERMINERS, adjectives=ADJECTIVES, nouns=NOUNS):
    words = [rng.choice(determiners)]
    if rng.random() < 0.4:
        words.append(rng.choice(adjectives))
    words.append(rng.choice(nouns))
    return words


def sentence(rng, determiners=DETERMINERS, adjectives=ADJECTIVES, nouns=NOUNS,
             intransitive=INTRANSITIVE, transitive=TRANSITIVE):
    words = noun_phrase(rng, determiners, adjectives, nouns)
    if rng.random() < 0.5:
        words.append(rng.choice(intransitive))
    else:
        words.append(rng.choice(transitive))
        words.extend(noun_phrase(rng, determiners, adjectives, nouns))
    return " ".join(words)


def large_sentence(rng):
    lexicon = LARGE_LEXICON
    return sentence(rng, lexicon["%D"], lexicon["%A"], lexicon["%N"], LARGE_INTRANSITIVE,
                    LARGE_TRANSITIVE)


def random_word(rng):
    letters = "abcdefghijklmnopqrstuvwxyz"
    return "".join(rng.choice(letters) for _ in range(rng.randint(2, 6)))


def random_sentence(rng):
    return " ".join(random_word(rng) for _ in range(rng.randint(3, 5)))


def distinct(make, count, taken, rng):
    """count new texts from make(rng), none of them in taken."""
    out = []
    while len(out) < count:
        text = make(rng)
        if text not in taken:
            taken.add(text)
            out.append(text)
    return out


def old_patterns(lexicon, stored_sentences):
    """The bracketed and coded Old patterns: the lexicon, then sentences."""
    lines = []
    for cls, words in lexicon.items():
        lines.append(" ".join("(< %s %d %s >)" % (cls, code, spell(word))
                              for code, word in enumerate(words)))
    lines.extend("(< %%S %d %s >)" % (code, spell(text))
                 for code, text in enumerate(stored_sentences))
    return lines


def corpus_file(title, new_texts, old_lines, limited=True):
    """The whole corpus file: title, an empty key, the text and a note.
    limited: the text must fit in what the program reads without
    --no-limits."""
    new_lines = ["(%s)" % spell(text) for text in new_texts]
    text = "\n[\n [\n  " + "\n  ".join(new_lines) + "\n ]\n [\n  " + \
        "\n  ".join(old_lines) + "\n ]\n]\n"
    if limited and len(text) > TEXT_LIMIT:
        raise ValueError("%s: corpus text of %d characters is over the limit of %d"
                         % (title, len(text), TEXT_LIMIT))
    note = "~ %s: %d New patterns, %d characters of corpus text.\n" % (
        title, len(new_texts), len(text))
    return "%s.\nKEY\nEND_KEY%s%s" % (title, text, note)


def sentence_corpus(count, seed):
    rng = random.Random(seed)
    taken = set(STORED_SENTENCES)
    new_texts = distinct(sentence, count, taken, rng)
    return corpus_file("Benchmark corpus of %d sentences" % count, new_texts,
                       old_patterns(STORED_WORDS, STORED_SENTENCES))


def random_corpus(count, seed):
    """New patterns of three to five words of random letters; Old in the
    shape of the sentence corpora: as many stored words and sentences."""
    rng = random.Random(seed + 1)
    taken = set()
    lexicon = {cls: distinct(random_word, len(words), taken, rng)
               for cls, words in STORED_WORDS.items()}
    stored = distinct(random_sentence, len(STORED_SENTENCES), taken, rng)
    new_texts = distinct(random_sentence, count, taken, rng)
    return corpus_file("Benchmark corpus of %d random sentences" % count, new_texts,
                       old_patterns(lexicon, stored))


def shapes_corpus(title, make, lexicon, count, rng):
    """count New sentences from make(rng); Old: the whole lexicon, coded,
    and the sentence shapes as patterns of class references."""
    new_texts = distinct(make, count, set(), rng)
    old_lines = old_patterns(lexicon, [])
    old_lines += ["(< %%S %d %s >)" % (code, shape) for code, shape in enumerate(LARGE_SHAPES)]
    return corpus_file(title % count, new_texts, old_lines, limited=False)


def large_corpus(count, seed):
    """count New sentences of the large grammar."""
    return shapes_corpus("Large benchmark corpus of %d sentences", large_sentence, LARGE_LEXICON,
                         count, random.Random(seed + 2))


def words_sentence(rng):
    lexicon = WORDS_LEXICON
    return sentence(rng, lexicon["%D"], lexicon["%A"], lexicon["%N"], WORDS_INTRANSITIVE,
                    WORDS_TRANSITIVE)


def words_corpus(count, seed):
    """count New sentences of real words of up to eight letters, in the
    shapes of the large corpora."""
    return shapes_corpus("Word benchmark corpus of %d sentences", words_sentence, WORDS_LEXICON,
                         count, random.Random(seed + 3))


def write(folder, name, content):
    with open(os.path.join(folder, name), "w", encoding="ascii", newline="\n") as out:
        out.write(content)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("outdir")
    parser.add_argument("--seed", type=int, default=SEED)
    parser.add_argument("--sentences", type=int, help="write one corpus of N New patterns")
    parser.add_argument("--random", action="store_true",
                        help="with --sentences: random letters words")
    parser.add_argument("--large", type=int, nargs="+", metavar="N",
                        help="write the large corpora of these numbers of sentences")
    parser.add_argument("--words", type=int, nargs="+", metavar="N",
                        help="write the word corpora (real words of up to eight letters) "
                             "of these numbers of sentences")
    args = parser.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    try:
        if args.large or args.words:
            for n in args.large or []:
                write(args.outdir, "large-%d.corpus" % n, large_corpus(n, args.seed))
            for n in args.words or []:
                write(args.outdir, "words-%d.corpus" % n, words_corpus(n, args.seed))
            return 0
        if args.sentences is not None:
            n = args.sentences
            if args.random:
                write(args.outdir, "random-%d.corpus" % n, random_corpus(n, args.seed))
            else:
                write(args.outdir, "sentences-%d.corpus" % n, sentence_corpus(n, args.seed))
            return 0
        for n in (6, 20, 60):
            write(args.outdir, "sentences-%d.corpus" % n, sentence_corpus(n, args.seed))
        write(args.outdir, "sentences-max.corpus", sentence_corpus(MAX_SENTENCES, args.seed))
        write(args.outdir, "random-max.corpus", random_corpus(RANDOM_MAX, args.seed))
    except ValueError as error:
        print("make_corpora.py: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
