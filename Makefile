# The set-up commands of README.md: `make run`, `make test` and
# `make install PREFIX=...` (default /usr/local).
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps configure build run test bench install clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/mirvala

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

# Fewer repetitions than the scripts' own defaults keep the whole bench at a
# few minutes; raise them for figures to publish (e.g. make bench STARTUP_RUNS=15).
BENCH_OUT ?= $(BUILD)/bench-results
STARTUP_RUNS ?= 7
RUNNING_PAIRS ?= 3
RUNNING_SECONDS ?= 10
BEATS ?= 200

bench: SHELL := /bin/bash
bench: .SHELLFLAGS := -o pipefail -c
bench: build
	@mkdir -p $(BENCH_OUT)
	@for b in $(BUILD)/benchmarks/bench_*; do echo "== $$b"; \
	  "$$b" --benchmark_out=$(BENCH_OUT)/$$(basename $$b).json --benchmark_out_format=json || exit 1; done
	@echo "== start-up to first frame"; RUNS=$(STARTUP_RUNS) benchmarks/startup/run-startup-bench $(BUILD) | tee $(BENCH_OUT)/startup.txt
	@echo "== CPU of a running game"; PAIRS=$(RUNNING_PAIRS) SECONDS=$(RUNNING_SECONDS) benchmarks/running/run-running-cpu $(BUILD) | tee $(BENCH_OUT)/running.txt
	@echo "== beat lateness"; BEATS=$(BEATS) benchmarks/running/run-beat-lateness $(BUILD) | tee $(BENCH_OUT)/lateness.txt
	@echo "== summary, each figure against its reference of this run (load $$(cut -d' ' -f1-3 /proc/loadavg))"
	@benchmarks/report $(BENCH_OUT)

clean:
	rm -rf $(BUILD)
