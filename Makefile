# make demo  builds the two programs, then translates the examples (ORAX *.asm and Zilog *.z8) and shows the result
# make test  builds with warnings as errors and runs every test
# make sanitize  runs every test under AddressSanitizer and UndefinedBehaviorSanitizer
# make bench times both programs beside cat and sed, with peak memory and output digests
# make fuzz  runs each fuzz target for FUZZ_SECONDS (default 300) under the sanitizers
# make install PREFIX=DIR  installs both programs and their manual pages

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
SAN_BUILD := build-sanitize
DEMO := $(BUILD)/demo

FUZZ_SECONDS ?= 300
PREFIX ?= /usr/local

.PHONY: all build programs demo test sanitize bench fuzz install clean

all: build

# ASL=path names the Macro Assembler AS for the byte checks (default: the
# copy in ../shared/tools/asl); without one those checks show as skipped.
ASL_SETTING := $(if $(ASL),-DASL=$(abspath $(ASL)))

build:
	cmake -S . -B $(BUILD) -DWARNINGS_AS_ERRORS=ON $(ASL_SETTING) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The demo needs the two programs only, not the tests and generators.
programs:
	cmake -S . -B $(BUILD) -DWARNINGS_AS_ERRORS=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target ORAX_Z8 Z8_ORAX

demo: programs
	@rm -rf $(DEMO) && mkdir -p $(DEMO) && cp examples/*.asm examples/*.z8 $(DEMO)/
	@for f in $(DEMO)/*.asm; do \
	  name=$$(basename $$f .asm | tr a-z A-Z); \
	  echo "=== ORAX_Z8 $$(basename $$f)"; \
	  (cd $(DEMO) && ../ORAX_Z8 $$(basename $$f) $$name.Z8 </dev/null) || true; \
	  echo "--- $$name.Z8"; \
	  tr -d '\r' < $(DEMO)/$$name.Z8; \
	done
	@for f in $(DEMO)/*.z8; do \
	  name=$$(basename $$f .z8 | tr a-z A-Z); \
	  echo "=== Z8_ORAX $$(basename $$f)"; \
	  (cd $(DEMO) && ../Z8_ORAX $$(basename $$f) $$name.ORX </dev/null) || true; \
	  echo "--- $$name.ORX"; \
	  tr -d '\r' < $(DEMO)/$$name.ORX; \
	done

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize:
	cmake -S . -B $(SAN_BUILD) -DWARNINGS_AS_ERRORS=ON $(ASL_SETTING) -DSANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

fuzz:
	FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run.sh

bench: build
	bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SAN_BUILD) build-fuzz
