# Morvel: the whole set-up is `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test fuzz bench package clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/app/morvel

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	$(MAKE) fuzz

# Every highlighter under libFuzzer with sanitizers, for a bounded number of runs.
FUZZ_RUNS ?= 300000
fuzz: deps
	CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVEL_BUILD_FUZZ=ON \
		-DMORVEL_BUILD_UI=OFF -DMORVEL_BUILD_TESTS=OFF -DMORVEL_WERROR=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_highlighters
	mkdir -p $(BUILD)-fuzz/corpus
	$(BUILD)-fuzz/fuzz/fuzz_highlighters -runs=$(FUZZ_RUNS) -max_len=512 -seed=1 $(BUILD)-fuzz/corpus fuzz/seeds

bench:
	bash scripts/install-deps.sh --bench
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DMORVEL_BUILD_BENCH=ON -DMORVEL_BUILD_TESTS=OFF \
		-DMORVEL_WERROR=OFF
	cmake --build $(BUILD)-bench -j $(JOBS)
	bash bench/run.sh $(BUILD)-bench

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz
