# The two commands: `make run` starts the program on the embedded installation, `make test` runs every test.
BUILD      ?= build
JOBS       ?= $(shell nproc)
OUTLET_HOME ?= $(HOME)/.local/share/outlet

.PHONY: all setup configure build run test bench clean

all: build

setup:
	@bash scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program's folder is OUTLET_HOME: its settings file, working folders and the Data folder with the
# embedded installation, created on first start.
run: build
	@mkdir -p "$(OUTLET_HOME)"
	@cd "$(OUTLET_HOME)" && "$(CURDIR)/$(BUILD)/src/app/outlet"

test: build
	@bash scripts/with-postgres ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure --no-tests=error

bench: build
	@$(BUILD)/bench/outlet_bench

clean:
	@rm -rf $(BUILD)
