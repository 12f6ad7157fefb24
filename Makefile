# Front door: `make demo` builds and runs the bundled example; `make test`
# builds and runs the whole suite, plainly and under the sanitizers;
# `make install` installs the programs and their manual pages. Each target
# first installs what it needs (tools/check_deps.sh).

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The programs alone, without the tests: what make, make demo and make
# install build, with nothing but CMake, make and a C++ compiler.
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
	@status=0; $(PROGRAM_DIR)/novric examples/demo.corpus examples/demo.params \
	  $(DEMO_OUT)/demo.report $(DEMO_OUT)/demo.tex $(DEMO_OUT)/demo.plot || status=$$?; \
	echo "novric finished with exit status $$status."; \
	echo "Report:     $(DEMO_OUT)/demo.report"; \
	echo "LaTeX file: $(DEMO_OUT)/demo.tex"; \
	echo "Plot file:  $(DEMO_OUT)/demo.plot"; \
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

# make install [PREFIX=/usr/local] [DESTDIR=]: novric, novric-view (when
# built) and novric-chart into PREFIX/bin, the manual pages into
# PREFIX/share/man/man1. INSTALL_FROM=DIR installs the programs of a build
# folder that is already built, without building.
PREFIX ?= /usr/local
INSTALL_FROM ?= $(PROGRAM_DIR)
BIN_DEST = $(DESTDIR)$(PREFIX)/bin
MAN_DEST = $(DESTDIR)$(PREFIX)/share/man/man1

install: $(if $(filter $(PROGRAM_DIR),$(INSTALL_FROM)),program)
	install -d "$(BIN_DEST)" "$(MAN_DEST)"
	install -m 755 "$(INSTALL_FROM)/novric" "$(BIN_DEST)/novric"
	if [ -f "$(INSTALL_FROM)/novric-view" ]; then \
	  install -m 755 "$(INSTALL_FROM)/novric-view" "$(BIN_DEST)/novric-view"; fi
	install -m 755 tools/novric-chart "$(BIN_DEST)/novric-chart"
	install -m 644 man/novric.1 "$(MAN_DEST)/novric.1"
	if [ -f man/novric-view.1 ]; then \
	  install -m 644 man/novric-view.1 "$(MAN_DEST)/novric-view.1"; fi

uninstall:
	rm -f "$(BIN_DEST)/novric" "$(BIN_DEST)/novric-view" "$(BIN_DEST)/novric-chart" \
	  "$(MAN_DEST)/novric.1" "$(MAN_DEST)/novric-view.1"

# Whole-run benchmark of the Release program: make bench [BENCH_RUNS=5].
# bench/compare.sh OLD NEW times two builds side by side.
.PHONY: bench
bench: program
	bash bench/run.sh --binary $(PROGRAM_DIR)/novric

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
