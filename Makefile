# Front door: `make demo` builds and runs the bundled example; `make test`
# builds and runs the whole suite, plainly and under the sanitizers;
# `make install` installs the programs that make (or make demo) built, with
# their manual pages. Each target that builds first installs what it needs
# (tools/check_deps.sh).

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The programs alone, without the tests: what make and make demo build, and
# make install copies, with nothing but CMake, make and a C++ compiler.
PROGRAM_DIR := build/program
RELEASE_DIR := build/release
SANITIZE_DIR := build/sanitize
DEMO_OUT := out

.PHONY: all demo test build check-deps check-valgrind fuzz clean

all: program

check-deps:
	@bash tools/check_deps.sh test

.PHONY: program install uninstall
program:
	@bash tools/check_deps.sh demo
	cmake -S . -B $(PROGRAM_DIR) -DCMAKE_BUILD_TYPE=Release -DNOVRIC_TESTS=OFF
	cmake --build $(PROGRAM_DIR) -j $(JOBS)

build: check-deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS)

demo: program
	@mkdir -p $(DEMO_OUT)
	@status=0; $(PROGRAM_DIR)/novric --summary examples/demo.corpus examples/demo.params \
	  $(DEMO_OUT)/demo.report $(DEMO_OUT)/demo.tex $(DEMO_OUT)/demo.plot || status=$$?; \
	echo "novric finished with exit status $$status."; \
	echo "Report:     $(DEMO_OUT)/demo.report"; \
	echo "LaTeX file: $(DEMO_OUT)/demo.tex"; \
	echo "Plot file:  $(DEMO_OUT)/demo.plot"; \
	echo "Next, browse the report and draw the chart (the chart needs gnuplot-nox):"; \
	echo "  $(PROGRAM_DIR)/novric-view $(DEMO_OUT)/demo.report $(DEMO_OUT)/demo.plot > $(DEMO_OUT)/demo.html"; \
	echo "  tools/novric-chart $(DEMO_OUT)/demo.plot $(DEMO_OUT)/demo.svg examples/demo.params"; \
	exit $$status

test: build
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DNOVRIC_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	bash tools/fuzz.sh --runs 20000
	cd $(RELEASE_DIR) && ctest --output-on-failure -j $(JOBS)
	cd $(SANITIZE_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)
	$(MAKE) check-valgrind

# Memcheck alone, on the examples and the end-to-end cases, on a Release
# build with the system allocator (memcheck tracks that one).
MEMCHECK_DIR := build/memcheck
check-valgrind: check-deps
	cmake -S . -B $(MEMCHECK_DIR) -DCMAKE_BUILD_TYPE=Release -DNOVRIC_TESTS=OFF -DNOVRIC_MIMALLOC=OFF
	cmake --build $(MEMCHECK_DIR) -j $(JOBS) --target novric
	bash tools/valgrind.sh $(MEMCHECK_DIR)/novric

# make install [PREFIX=/usr/local] [DESTDIR=]: novric, novric-chart, their
# manual pages, and novric-view, novric-sweep, novric-corpus and novric-eval
# with their pages when they are built, into PREFIX/bin and PREFIX/share/man/man1, the examples into
# PREFIX/share/novric/examples, from INSTALL_FROM (default the
# folder make and make demo build; install builds nothing, so build first).
# make uninstall removes what install recorded having put there. Both
# refuse a symbolic link below PREFIX (docs/behaviour.md). The
# places are taken as they are given, whatever characters they hold: make
# does not expand them again, and tools/install.sh reads them from its
# environment, never as shell text.
PREFIX ?= /usr/local
ifndef INSTALL_FROM
INSTALL_FROM := $(PROGRAM_DIR)
endif
override DESTDIR := $(value DESTDIR)
override PREFIX := $(value PREFIX)
override INSTALL_FROM := $(value INSTALL_FROM)
export DESTDIR PREFIX INSTALL_FROM

install:
	@bash tools/install.sh install

uninstall:
	@bash tools/install.sh uninstall

# Whole-run benchmark of the Release program: make bench [BENCH_RUNS=5].
# bench/compare.sh OLD NEW times two builds side by side.
.PHONY: bench
bench: program
	bash bench/run.sh --binary $(PROGRAM_DIR)/novric

# The search's innermost loop (adding hits, pruning) on a long New pattern
# against many Old patterns, built on demand with the test fixtures: make bench-hits
.PHONY: bench-hits
bench-hits:
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target novric_hit_bench
	$(RELEASE_DIR)/tests/novric_hit_bench

# The large sentence corpora (100, 300, 1000 New sentences) with --no-limits,
# one run each: make bench-large [BENCH_LARGE_TIMEOUT=600]
BENCH_LARGE_TIMEOUT ?= 600
.PHONY: bench-large
bench-large: program
	python3 bench/large.py --binary $(PROGRAM_DIR)/novric --timeout $(BENCH_LARGE_TIMEOUT)

# The report viewer on crafted and realistic reports of 10, 100 and 400 MB,
# one run each, in a temporary folder: make bench-view [BENCH_VIEW_SIZES="10 100"]
BENCH_VIEW_SIZES ?= 10 100 400
.PHONY: bench-view
bench-view: program
	python3 bench/view.py --viewer $(PROGRAM_DIR)/novric-view --novric $(PROGRAM_DIR)/novric \
	  --sizes $(BENCH_VIEW_SIZES)

# Longer fuzzing: make fuzz FUZZ_SECONDS=600
FUZZ_SECONDS ?= 60
fuzz: check-deps
	bash tools/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build $(DEMO_OUT)
