# Front door of the project: `make demo` and `make test` are the two commands
# the README promises; everything else is a helper for them.

BUILD      ?= build/release
ASAN_BUILD ?= build/asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
PREFIX     ?= /usr/local

.PHONY: all build install deps test test-unit test-sanitize demo bench clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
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

demo: deps build
	@scripts/demo $(BUILD)

bench: deps build
	@scripts/bench $(BUILD)

clean:
	rm -rf build out
