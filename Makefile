# The two commands: `make run` starts the program on the embedded installation, `make test` runs every test.
# The program builds optimised in $(BUILD); the tests build in $(TEST_BUILD) without optimisation or debug
# information, which halves their compile time (see docs/design/build.md, Build).
BUILD      ?= build
TEST_BUILD ?= $(BUILD)-test
JOBS       ?= $(shell nproc)
# Test processes wait on the database server and on fsync: twice as many as cores keeps the cores busy.
TEST_JOBS  ?= $(shell echo $$(( $(JOBS) * 2 )))
OUTLET_HOME ?= $(HOME)/.local/share/outlet

.PHONY: all setup configure build run test test-all bench clean

all: build

setup:
	@bash scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOUTLET_TESTS=OFF >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program's folder is OUTLET_HOME: its settings file, working folders and the Data folder with the
# embedded installation, created on first start.
run: build
	@mkdir -p "$(OUTLET_HOME)"
	@cd "$(OUTLET_HOME)" && "$(CURDIR)/$(BUILD)/src/app/outlet"

test: setup
	@cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Test -DOUTLET_TESTS=ON -DOUTLET_BENCH=OFF >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)
	@bash scripts/with-postgres ctest --test-dir $(TEST_BUILD) -j $(TEST_JOBS) --output-on-failure --no-tests=error

# Every form suite on PostgreSQL too (OUTLET_TEST_FORMS_PG): before a change of a form's own SQL lands.
test-all: export OUTLET_TEST_FORMS_PG = 1
test-all: test

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target outlet_bench
	@$(BUILD)/bench/outlet_bench

clean:
	@rm -rf $(BUILD) $(TEST_BUILD)
