# The set-up commands of README.md: `make` (the program alone), `make run`,
# `make test`, `make deb`, `make install PREFIX=...` (default /usr/local) and
# `make uninstall`. Each installs the packages it needs (scripts/packages/)
# through scripts/install-deps.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# Extra options for the configuration, e.g. CMAKE_ARGS=-DMIRVALA_SANITIZE=ON.
CMAKE_ARGS ?=
# CI=1 (.ci/run sets it) makes every compiler warning an error, so a warning
# fails CI. Without it a warning is only printed: a player's newer compiler
# may find something new, and that must not stop their build.
CI ?=
WARNINGS_AS_ERRORS = -DCMAKE_COMPILE_WARNING_AS_ERROR=$(if $(filter-out 0 false,$(CI)),ON,OFF)
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 180

.PHONY: bench-deps deps configure configure-program build program run test check-format test-sanitized fuzz bench \
        install uninstall deb deb-check clean
# A plain `make` builds the program and says where it is, without starting it.
.DEFAULT_GOAL := program

deps:
	@scripts/install-deps

# Running needs the program alone. A new build folder leaves the tests out
# (none of their tools is installed for it); one configured with them keeps them.
configure-program:
	@scripts/install-deps build run
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF) $(WARNINGS_AS_ERRORS) $(CMAKE_ARGS) >/dev/null

# The program with its sound module; its language modules and help are laid
# beside it when configuring.
program: configure-program
	@cmake --build $(BUILD) -j $(JOBS) --target program
	@echo "The game is built: $(abspath $(BUILD))/app/mirvala"

# Without a graphical session the game could not open its window: that is
# said before anything is installed or built.
run:
	@scripts/check-display
	@$(MAKE) --no-print-directory program
	$(BUILD)/app/mirvala

# Everything: the program, the tests and the benchmarks.
configure:
	@scripts/install-deps build run test
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON $(WARNINGS_AS_ERRORS) \
	  $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build check-format
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every C++ file laid out as .clang-format says (part of `make test`, so of CI).
check-format:
	@scripts/install-deps format
	@scripts/check-format

# The whole suite again on an AddressSanitizer + UBSan build of its own: the
# first error stops its test, leaks are checked with only the libraries' own
# suppressed. The options reach every test (and the program the end-to-end
# tests start) through ctest's environment; run `ctest` in build-asan with
# them set the same way.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
test-sanitized:
	@$(SANITIZER_ENV) $(MAKE) --no-print-directory test BUILD=build-asan CMAKE_ARGS=-DMIRVALA_SANITIZE=ON

# Every fuzz target for FUZZ_SECONDS, one after another (fuzz/run).
fuzz:
	@fuzz/setup
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++-14 -DMIRVALA_FUZZ=ON -DBUILD_TESTING=OFF $(WARNINGS_AS_ERRORS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	@FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run $(FUZZ_BUILD)

install: program
	cmake --install $(BUILD) --prefix "$(PREFIX)"

# The way back from `make install` (or `cmake --install`): removes the files
# $(BUILD)/install_manifest.txt lists and the program's own folders, and names
# the shared folders it leaves (scripts/uninstall).
uninstall:
	@scripts/uninstall $(BUILD)/install_manifest.txt

# The Debian package, built from the committed tree alone (HEAD as `git
# archive` gives it, in build/deb/src) into build/deb/, then checked by
# lintian: an error or a warning fails. The tests are `make test`'s: the
# package is built without them unless DEB_BUILD_OPTIONS says otherwise
# (e.g. make deb DEB_BUILD_OPTIONS=); their packages are installed then.
DEB_DIR := build/deb
DEB_BUILD_OPTIONS ?= nocheck
DEB_NOCHECK = $(filter nocheck,$(DEB_BUILD_OPTIONS))
deb:
	@scripts/install-deps build deb $(if $(DEB_NOCHECK),,test)
	rm -rf $(DEB_DIR) && mkdir -p $(DEB_DIR)/src
	git archive --format=tar HEAD | tar -x -C $(DEB_DIR)/src
	cd $(DEB_DIR)/src && DEB_BUILD_OPTIONS="$(DEB_BUILD_OPTIONS)" \
	  DEB_BUILD_PROFILES="$(if $(DEB_NOCHECK),nocheck)" dpkg-buildpackage -us -uc -j$(JOBS)
	lintian --fail-on error,warning --display-info --pedantic --info $(DEB_DIR)/mirvala_*.changes
	@echo "The package is built: $$(ls $(DEB_DIR)/mirvala_*.deb)"

# The package installed with apt as a player's would be, its smoke test run on
# /usr/games/mirvala, then purged, with no file of it left. Changes the
# system's packages (as root or through sudo): meant for CI.
deb-check: deb
	@scripts/deb-check $(DEB_DIR)

# The whole-process benchmarks' X11 helper needs the bench group's libraries,
# there before the build configures it.
bench-deps:
	@scripts/install-deps bench

# Fewer repetitions than the scripts' own defaults keep the whole bench at a
# few minutes; raise them for figures to publish (e.g. make bench STARTUP_RUNS=15).
BENCH_OUT ?= $(BUILD)/bench-results
STARTUP_RUNS ?= 7
RUNNING_PAIRS ?= 3
RUNNING_SECONDS ?= 10

CLICK_PAIRS ?= 3

bench: SHELL := /bin/bash
bench: .SHELLFLAGS := -o pipefail -c
bench: bench-deps build
	@mkdir -p $(BENCH_OUT)
	@for b in $(BUILD)/benchmarks/bench_*; do echo "== $$b"; \
	  "$$b" --benchmark_out=$(BENCH_OUT)/$$(basename $$b).json --benchmark_out_format=json || exit 1; done
	@echo "== start-up to first frame, peak memory after the completion cue"; RUNS=$(STARTUP_RUNS) benchmarks/startup/run-startup-bench $(BUILD) | tee $(BENCH_OUT)/startup.txt
	@echo "== press to the cell's pixels"; PAIRS=$(CLICK_PAIRS) benchmarks/running/run-click-latency $(BUILD) | tee $(BENCH_OUT)/clicks.txt
	@echo "== CPU of a game pressed at every beat"; PAIRS=$(RUNNING_PAIRS) SECONDS=$(RUNNING_SECONDS) benchmarks/running/run-running-cpu $(BUILD) | tee $(BENCH_OUT)/running.txt
	@echo "== sound cue to first sound"; MODES=compare benchmarks/media/run-sound-latency $(BUILD) | tee $(BENCH_OUT)/sound.txt
	@echo "== summary, each figure against its reference of this run (load $$(cut -d' ' -f1-3 /proc/loadavg))"
	@benchmarks/report $(BENCH_OUT)

clean:
	rm -rf $(BUILD)
