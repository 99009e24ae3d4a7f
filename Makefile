# Entry points for people and CI. Each target installs the Debian packages it
# needs and is missing, then builds with CMake presets.

PACKAGES := cmake ninja-build g++ clang-14 clang-format clang-tidy libclang-rt-14-dev \
            libgtest-dev libgmock-dev libsafec-dev libpugixml-dev libexpat1-dev pkg-config util-linux

.PHONY: deps build test demo sanitize lint fuzz bench clean

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing missing packages:" $$missing; \
		SUDO=$$( [ "$$(id -u)" = 0 ] || echo sudo ); \
		$$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

build: deps
	cmake --preset default
	cmake --build --preset default

test: build
	ctest --preset default

# One read and one edit through the host, each with its request and result.
HOST := build/host/oc-transceiver-host
DEVICE := examples/flexbin-router/device.xml
READ := examples/requests/get-channel.xml
EDIT := examples/requests/set-fec-mode.xml

demo: build
	@echo "== get, device $(DEVICE), request $(READ):"
	@cat $(READ)
	@echo "== reply:"
	@$(HOST) get $(DEVICE) $(READ)
	@echo "== edit-config, device $(DEVICE), request $(EDIT):"
	@cat $(EDIT)
	@echo "== native edit:"
	@$(HOST) edit-config $(DEVICE) $(EDIT)

sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

lint: build
	scripts/lint

# The fuzzer, built with Clang and the sanitizers, seeded from examples/ and
# fuzz/seeds/. FUZZ_FLAGS bounds the run; FUZZ_CORPUS keeps what it finds
# between runs. A parallel run (-jobs) leaves its workers' fuzz-N.log here.
FUZZ_FLAGS ?= -max_total_time=60
FUZZ_CORPUS ?= build-fuzz/corpus

fuzz: deps
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DOCT_FUZZ=ON \
		-DOCT_WARNINGS_AS_ERRORS=ON
	cmake --build build-fuzz
	mkdir -p $(FUZZ_CORPUS)
	build-fuzz/fuzz/oct_fuzz $(FUZZ_FLAGS) -max_len=16384 -timeout=10 \
		-dict=build-fuzz/fuzz/tags.dict \
		-artifact_prefix=build-fuzz/ $(FUZZ_CORPUS) build-fuzz/fuzz/seeds

# Reads and edits on a generated router of 576 and of 4,608 ports, and the
# read of everything at 2,304 and 9,216 for its growth, in a release build;
# prints the medians, the ratios and whether each bound holds, and fails
# when one does not. BENCH_FLAGS, such as --rounds 9, go to oct_bench.
BENCH_FLAGS ?=

bench: deps
	cmake --preset release -DOCT_BENCH=ON
	cmake --build --preset release --target oct_bench
	build-release/bench/oct_bench $(BENCH_FLAGS)

clean:
	rm -rf build build-release build-sanitize build-fuzz
