# Front door: `make demo` builds and runs the bundled example; `make test`
# builds and runs the whole suite, plainly and under the sanitizers.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE_DIR := build/release
SANITIZE_DIR := build/sanitize
DEMO_OUT := out

.PHONY: all demo test build check-deps fuzz clean

all: build

check-deps:
	@bash tools/check_deps.sh

build: check-deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS)

demo: build
	@mkdir -p $(DEMO_OUT)
	@status=0; $(RELEASE_DIR)/novric examples/demo.corpus examples/demo.params \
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

# Longer fuzzing: make fuzz FUZZ_SECONDS=600
FUZZ_SECONDS ?= 60
fuzz: check-deps
	bash tools/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf build $(DEMO_OUT)
