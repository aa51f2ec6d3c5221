# Front door of the project: `make demo` and `make test` are the two commands
# the README promises; everything else is a helper for them.

BUILD      ?= build/release
ASAN_BUILD ?= build/asan
FUZZ_BUILD ?= build/fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
PREFIX     ?= /usr/local

.PHONY: all build install deps deps-demo test test-unit test-sanitize fuzz demo bench clean

all: build

deps:
	@scripts/install-deps

deps-demo:
	@scripts/install-deps --demo

# Everything: the tool, the desktop layer, the tests and the benchmarks.
build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMAR_QT=ON -DLUMAR_TESTS=ON -DLUMAR_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The tool with its manual page and bash completion, the library's headers,
# the static library, its CMake package and pkg-config file, under PREFIX.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

test: deps build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Unit tests only (the desktop tests among them), built with AddressSanitizer
# and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLUMAR_SANITIZE=ON -DLUMAR_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target lumar_unit_tests
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -L unit

# Every fuzz harness of tests/fuzz for FUZZ_SECONDS seconds under libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer (clang 14). Inputs that
# reach new code are kept in $(FUZZ_BUILD)/corpus, failures in
# $(FUZZ_BUILD)/fuzz-artifacts.
fuzz:
	@scripts/install-deps --fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DLUMAR_FUZZ=ON -DLUMAR_QT=OFF -DLUMAR_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target lumar_fuzzers
	@scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The front door: only what the tool needs is installed and built, so that
# a fresh machine sees output in a couple of minutes. A build dir that
# `make build` or `make test` configured keeps its options (and its desktop
# demo, whose screenshots the demo then takes).
DEMO_OPTIONS = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMAR_QT=OFF -DLUMAR_TESTS=OFF -DLUMAR_BENCH=OFF)
demo: deps-demo
	cmake -S . -B $(BUILD) $(DEMO_OPTIONS) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target lumar-export sample_db
	@scripts/demo $(BUILD)

bench: deps build
	@scripts/bench $(BUILD)

clean:
	rm -rf build out
