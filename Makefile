# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The two commands: `make run` and `make test`. Each installs what is missing
# (`make run` only what building and running need), configures and builds into
# build/ with Ninja, then starts the game or runs the tests. On a built tree
# `make run` prints nothing before the game starts.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all bootstrap bootstrap-package bootstrap-all configure build run test test-sanitize fuzz bench package test-clang clean
# One step after the other: no two bootstraps may run apt at once.
.NOTPARALLEL:

all: build

bootstrap:
	@scripts/bootstrap

bootstrap-package:
	@scripts/bootstrap --package

bootstrap-all:
	@scripts/bootstrap --all

configure: bootstrap
	@scripts/configure $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	@scripts/build $(BUILD_DIR) $(JOBS)

# As the menu entry starts it: the whole board on the sample deck beside the program.
run: build
	@$(BUILD_DIR)/zwikko --fit

test: bootstrap-all build
	@cd $(BUILD_DIR) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: bootstrap-all
	@scripts/test-sanitize

# The whole tree, benchmarks included, built by clang with warnings as errors;
# its unit tests run.
test-clang: bootstrap-all
	@scripts/test-clang

# FUZZ_SECONDS=60 make fuzz: a bounded libFuzzer run on picture loading and drawing.
fuzz: bootstrap-all
	@scripts/fuzz

# Performance ratios against the physical work; see README, "Performance".
bench: bootstrap-all
	@scripts/bench

# The Debian packages, built by dpkg-buildpackage, in build/, with their
# .changes and .buildinfo. Installs only what the package build needs.
package: bootstrap-package
	@BUILD_DIR=$(BUILD_DIR) JOBS=$(JOBS) scripts/package

clean:
	rm -rf $(BUILD_DIR) build-*
