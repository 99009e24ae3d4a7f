# Entry points for people and CI. Each target installs the Debian packages it
# needs and is missing, then builds with CMake presets.

PACKAGES := cmake ninja-build g++ clang-14 clang-format clang-tidy libclang-rt-14-dev \
            libgtest-dev libgmock-dev libbenchmark-dev libsafec-dev libpugixml-dev pkg-config

.PHONY: deps build test sanitize lint clean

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

sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

lint: build
	scripts/lint

clean:
	rm -rf build build-release build-sanitize
