# make demo  builds the two programs (a C++20 compiler and CMake are all it needs), then shows
#            each example (ORAX *.asm, Zilog *.z8) with its translation, line by line
# make test  builds with warnings as errors and runs every test (installs GoogleTest where it is missing)
# make sanitize  runs every test under AddressSanitizer and UndefinedBehaviorSanitizer
# make bench times both programs beside cat and sed, with peak memory and output digests
# make fuzz  runs each fuzz target for FUZZ_SECONDS (default 300) under the sanitizers
# make install PREFIX=DIR  installs both programs and their manual pages

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
SAN_BUILD := build-sanitize

FUZZ_SECONDS ?= 300
PREFIX ?= /usr/local

.PHONY: all build programs demo gtest test sanitize bench fuzz install clean

all: build

define build_all
cmake -S . -B $(BUILD) -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build $(BUILD) -j $(JOBS)
endef

build:
	$(build_all)

# The demo needs the two programs only, not the tests and generators, so
# neither GoogleTest. What cmake and the compiler say goes to a log, which is
# shown when the build fails.
programs:
	@mkdir -p $(BUILD)
	@echo "building ORAX_Z8 and Z8_ORAX in $(BUILD)/ ..."
	@{ cmake -S . -B $(BUILD) && cmake --build $(BUILD) -j $(JOBS) --target ORAX_Z8 Z8_ORAX; } \
	  >$(BUILD)/programs.log 2>&1 || { cat $(BUILD)/programs.log; \
	  echo "make demo: the build failed (the log above is $(BUILD)/programs.log)"; exit 1; }

demo: programs
	@sh examples/demo.sh $(BUILD)

# The tests need GoogleTest. Where its header is missing, it is installed
# with apt-get, as .ci/run does: as root, or through sudo.
gtest:
	@[ -f /usr/include/gtest/gtest.h ] || \
	  echo '#include <gtest/gtest.h>' | $${CXX:-c++} -x c++ -E - >/dev/null 2>&1 || { \
	  if [ "$$(id -u)" = 0 ]; then sudo=; elif command -v sudo >/dev/null; then sudo=sudo; \
	  else sudo=none; fi; \
	  if [ "$$sudo" = none ] || ! command -v apt-get >/dev/null; then \
	    echo "make test needs GoogleTest: install it (Debian and Ubuntu: libgtest-dev), then run make test again" >&2; \
	    exit 1; fi; \
	  echo "GoogleTest is missing: installing libgtest-dev with $${sudo:+sudo }apt-get ..."; \
	  $$sudo apt-get update -qq && \
	  $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq libgtest-dev >/dev/null || { \
	    echo "make test needs GoogleTest: installing libgtest-dev failed" >&2; exit 1; }; }

# --no-tests=error: a build without the tests (GoogleTest not found) fails.
test: gtest
	$(build_all)
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

sanitize: gtest
	cmake -S . -B $(SAN_BUILD) -DWARNINGS_AS_ERRORS=ON -DSANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

fuzz:
	FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run.sh

bench: build
	bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) build-fuzz
