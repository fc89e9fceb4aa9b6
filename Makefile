# Thin wrapper: every target installs what is missing, configures and builds first.
BUILD ?= build
JOBS  ?= $(shell nproc)

.PHONY: deps build test run bench clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen LC_ALL=C ctest --output-on-failure -j $(JOBS)

run: build
	scripts/make-demo.sh $(BUILD)/bin
	$(BUILD)/bin/entri

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD)
