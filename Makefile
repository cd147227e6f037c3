# Thin front end over CMake. `make run` builds and starts the viewer,
# `make test` builds and runs the whole test suite.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# CMake's makefiles run under this one: keep their "Entering directory" lines out.
MAKEFLAGS += --no-print-directory

.PHONY: deps configure build run test bench screenshot clean

deps:
	@sh scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@sh scripts/run $(BUILD)

test: build
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

# The README's picture, made by the headless runner from the real binary.
screenshot: build
	@$(BUILD)/vellumor-headless $(BUILD)/vellumor Vellumor docs/vellumor.png 2 >/dev/null
	@echo "docs/vellumor.png"

# The viewer against a bare-GLUT floor, then the panel library's benchmarks;
# figures only, nothing fails on time. BENCH_LONG=1 runs longer. Mesa's
# rasteriser threads are fixed at LP_NUM_THREADS (2, so that machines
# compare; "default" leaves Mesa's one per core).
LP_NUM_THREADS ?= 2
BENCH_LONG ?=
bench: build
	@$(BUILD)/bench/vellumor_program_bench $(if $(BENCH_LONG),--long) --lp-threads $(LP_NUM_THREADS)
	@$(if $(filter default,$(LP_NUM_THREADS)),env -u LP_NUM_THREADS,env LP_NUM_THREADS=$(LP_NUM_THREADS)) \
	  $(BUILD)/bench/vellumor_glui_bench \
	  $(if $(BENCH_LONG),--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)

clean:
	rm -rf $(BUILD)
