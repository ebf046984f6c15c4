# SPDX-FileCopyrightText: 2026 The Zwikko developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The two commands: `make run` and `make test`. Each installs what is missing,
# configures and builds into build/, then starts the game or runs the tests.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all bootstrap configure build run test test-sanitize fuzz bench package clean

all: build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/zwikko

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: bootstrap
	@scripts/test-sanitize

# FUZZ_SECONDS=60 make fuzz: a bounded libFuzzer run on picture loading and drawing.
fuzz: bootstrap
	@scripts/fuzz

# Performance ratios against the physical work; see README, "Performance".
bench: bootstrap
	@scripts/bench

# The Debian packages, built by dpkg-buildpackage, in build/.
package: bootstrap
	@BUILD_DIR=$(BUILD_DIR) JOBS=$(JOBS) scripts/package

clean:
	rm -rf $(BUILD_DIR) build-*
