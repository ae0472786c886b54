# A thin front for the CMake presets. `SETUP=no` leaves installing the packages to you.

SETUP ?= yes
JOBS ?= $(shell nproc)
ARGS ?=

SOURCES = $(shell find src tests bench -name '*.h' -o -name '*.cpp')

# $(call build,PRESET[,TARGETS]). Once a preset is configured, Ninja configures it again when needed.
define build
	@test -f build/$(1)/build.ninja || cmake --preset $(1)
	cmake --build --preset $(1) --parallel $(JOBS) $(if $(2),--target $(2))
	@test -e compile_commands.json -a $(1) != test || ln -sf build/$(1)/compile_commands.json .
endef

.PHONY: play build test lint format screenshots bench clean play-packages test-packages
.NOTPARALLEL:

play: build
	build/release/bin/varelon $(ARGS)

build: play-packages
	$(call build,release)

test: test-packages
	$(call build,test)
	ctest --preset test --parallel $(JOBS) $(ARGS)

lint: test-packages
	@clang-format-19 --dry-run --Werror $(SOURCES)
	@scripts/check-layers .
	$(call build,test,common_headers test_headers)
	@scripts/tidy build/test $(JOBS)

format: test-packages
	@clang-format-19 -i $(SOURCES)

screenshots: test-packages
	$(call build,bench,varelon-screenshots assets)
	build/bench/bin/varelon-screenshots build/screenshots

bench: test-packages
	$(call build,bench,varelon-bench assets)
	build/bench/bin/varelon-bench --benchmark_out=build/bench.json --benchmark_out_format=json $(ARGS)

# `SEEDS=N` games of each level, `LEVELS="3 Orchard5"` for only some of them.
SEEDS ?= 30
LEVELS ?=
.PHONY: balance
balance: test-packages
	$(call build,bench,varelon-balance assets)
	build/bench/bin/varelon-balance --seeds $(SEEDS) --levels "$(LEVELS)" --jobs $(JOBS) --out build/balance.json

clean:
	rm -rf build compile_commands.json

play-packages:
	@test $(SETUP) = no || scripts/install-packages scripts/packages-play.txt

test-packages:
	@test $(SETUP) = no || scripts/install-packages scripts/packages-play.txt scripts/packages-test.txt

# The random player for `SECONDS=N` on `SOAK_JOBS` processes, or one `SEED=S` (to `STEPS=N`) step by step.
SECONDS ?=
SEED ?=
STEPS ?= 300
SOAK_JOBS ?= 3
.PHONY: soak
soak: test-packages
	$(call build,test,varelon-soak assets)
	build/test/bin/varelon-soak --steps $(STEPS) $(if $(SEED),--seed $(SEED),--seconds $(or $(SECONDS),600) --jobs $(SOAK_JOBS))

# The server and the client kit's tests under ThreadSanitizer; not part of `make test`.
.PHONY: tsan
tsan: test-packages
	$(call build,tsan)
	ctest --preset tsan --parallel $(JOBS) $(ARGS)

# Each fuzz target for `SECONDS=N`, from its seeds in tests/fuzz/corpus and what it found before, which it
# keeps in build/fuzz/corpus, with the words of its tests/fuzz/NAME.dict and the options of NAME.options. What
# crashes is left in build/fuzz/findings.
FUZZ_TARGETS = http_request websocket_message json_record server_data language_table texts_csv
.PHONY: fuzz
fuzz: test-packages
	$(call build,fuzz)
	@mkdir -p build/fuzz/findings
	@for target in $(FUZZ_TARGETS); do \
	    mkdir -p build/fuzz/corpus/$$target; \
	    echo "$$target for $(or $(SECONDS),60) s"; \
	    dict=tests/fuzz/$$target.dict; test -f $$dict || dict=; \
	    build/fuzz/bin/$${target}_fuzz -max_total_time=$(or $(SECONDS),60) -timeout=20 -rss_limit_mb=4096 \
	        -print_final_stats=1 -artifact_prefix=build/fuzz/findings/$$target- $${dict:+-dict=$$dict} \
	        $$(cat tests/fuzz/$$target.options 2>/dev/null) \
	        build/fuzz/corpus/$$target tests/fuzz/corpus/$$target $(ARGS) || exit 1; \
	done
