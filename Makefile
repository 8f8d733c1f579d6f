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

bench: build
	@for b in $(BUILD)/benchmarks/bench_*; do echo "== $$b"; "$$b" || exit 1; done
	@echo "== start-up to first frame"; benchmarks/startup/run-startup-bench $(BUILD)

clean:
	rm -rf $(BUILD)
