# Front door of the project: `make run` starts Torva, `make test` runs every test.
# Both install missing Debian packages first (scripts/install-deps.sh). `make fuzz` builds the
# fuzz targets with clang in $(FUZZBUILD) and runs each for FUZZ_SECONDS.

BUILD      ?= build
SANBUILD   ?= build-sanitize
FUZZBUILD  ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=

.PHONY: all deps test-deps fuzz-deps configure build run test test-sanitize fuzz fuzz-build bench bench-peer pot clean

all: build

deps:
	@scripts/install-deps.sh

test-deps:
	@scripts/install-deps.sh --test

fuzz-deps:
	@scripts/install-deps.sh --fuzz

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./bin/torva $(ARGS)

test: test-deps configure
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: test-deps
	cmake -S . -B $(SANBUILD) -DCMAKE_BUILD_TYPE=Debug -DTORVA_SANITIZE=ON $(CMAKE_ARGS)
	cmake --build $(SANBUILD) -j $(JOBS)
	ctest --test-dir $(SANBUILD) --output-on-failure -j $(JOBS)

fuzz-build: fuzz-deps
	cmake -S . -B $(FUZZBUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVA_FUZZ=ON $(CMAKE_ARGS)
	cmake --build $(FUZZBUILD) -j $(JOBS) --target fuzzers

fuzz: fuzz-build
	scripts/fuzz.sh $(FUZZBUILD) $(FUZZ_SECONDS)

bench: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS) --target torva-bench
	$(BUILD)/bin/torva-bench

# Whole torva-render runs against flam3-render, paired and interleaved (bench/peer.py).
bench-peer:
	@scripts/install-deps.sh --bench
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS) --target torva-render
	python3 bench/peer.py --torva $(BUILD)/bin/torva-render $(PEER_ARGS)

pot: configure
	cmake --build $(BUILD) --target pot

clean:
	rm -rf $(BUILD) $(SANBUILD) $(FUZZBUILD)
