# Thin front end over CMake. `make run` builds and starts the viewer,
# `make test` builds and runs the whole test suite, `make deb` makes the
# Debian packages.
#
# PRESET is a configure preset of CMakePresets.json (default, ci, sanitize
# or clang) and BUILD its build folder; CMAKE_FLAGS go to CMake after it.
PRESET ?= default
BUILD ?= $(if $(filter default ci,$(PRESET)),build,build-$(PRESET))
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# CMake's makefiles run under this one: keep their "Entering directory" lines out.
MAKEFLAGS += --no-print-directory

configure_with = cmake --preset $(PRESET) -B $(BUILD) $(1) $(CMAKE_FLAGS) >/dev/null

.PHONY: deps configure build run test deb bench screenshot clean

# Everything the tests and benchmarks need.
deps:
	@sh scripts/install-deps test

configure: deps
	@$(call configure_with,-DVELLUMOR_TESTS=ON -DVELLUMOR_BENCH=ON -DVELLUMOR_TOOLS=ON)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what running needs: a first `make run` configures the viewer and the
# headless runner alone; a tree that has the tests keeps them.
run:
	@sh scripts/install-deps run
	@$(call configure_with,-DVELLUMOR_TOOLS=ON \
	  $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DVELLUMOR_TESTS=OFF -DVELLUMOR_BENCH=OFF))
	@cmake --build $(BUILD) -j $(JOBS) --target vellumor vellumor-headless
	@sh scripts/run $(BUILD)

test: build
	@ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

# The Debian packages, from a tree of their own (CMakePresets.json's deb
# preset: the library and the viewer alone, for /usr), into build-deb/packages/.
deb:
	@sh scripts/install-deps deb
	@cmake --preset deb >/dev/null
	@cmake --build --preset deb -j $(JOBS)
	@cpack --preset deb
	@echo "Install them with: sudo apt install ./build-deb/packages/*.deb"

# The README's picture, made by the headless runner from the real binary.
screenshot: build
	@$(BUILD)/vellumor-headless $(BUILD)/vellumor Vellumor docs/vellumor.png 2 >/dev/null
	@echo "docs/vellumor.png"

# The viewer against a bare-GLUT floor, panel windows' memory, the panel
# library's benchmarks and a file browser's folders; figures only, nothing
# fails on time. BENCH_LONG=1 runs longer. Mesa's rasteriser threads are
# fixed at LP_NUM_THREADS (2, so that machines compare; "default" leaves
# Mesa's one per core).
LP_NUM_THREADS ?= 2
BENCH_LONG ?=
# (A variable: a comma inside $(if) would end its argument.)
long_panel_counts := 0,1,2,10,20
bench: build
	@$(BUILD)/bench/vellumor_program_bench $(if $(BENCH_LONG),--long) --lp-threads $(LP_NUM_THREADS)
	@$(BUILD)/bench/vellumor_panel_memory_bench --scenes $(if $(BENCH_LONG),--runs 7 --counts $(long_panel_counts)) \
	  --lp-threads $(LP_NUM_THREADS)
	@$(if $(filter default,$(LP_NUM_THREADS)),env -u LP_NUM_THREADS,env LP_NUM_THREADS=$(LP_NUM_THREADS)) \
	  $(BUILD)/bench/vellumor_glui_bench \
	  $(if $(BENCH_LONG),--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)
	@$(BUILD)/bench/vellumor_directory_bench \
	  $(if $(BENCH_LONG),--benchmark_repetitions=5 --benchmark_report_aggregates_only=true)

clean:
	rm -rf $(BUILD)
