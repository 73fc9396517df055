# The commands a newcomer types. Everything real happens in CMake; this file only strings the steps together.
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
VOLUMES    ?= $(BUILD)/volumes

.PHONY: all deps build play test package sanitize soak bench bench-window fuzz volumes clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIL_WERROR=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The four demo volumes, built by the volume kit from their text sources in content/, so the program has
# something to play without the game's files.
volumes: build
	$(BUILD)/quil-mkvolume --content content $(VOLUMES)

# The DOS game's own rules with smooth movement, in a window. The program is started in the demo volumes' folder,
# where it finds all four: the volume menu comes first.
play: volumes
	cd $(VOLUMES) && $(abspath $(BUILD))/quil --enhanced --window

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package of the program, the demo volumes, the desktop entry, icons, metainfo and manual page,
# written into $(BUILD).
package: build
	cmake --build $(BUILD) --target package

sanitize: deps
	cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIL_WERROR=ON -DQUIL_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/leak_suppressions.txt:print_suppressions=0 \
		ctest --output-on-failure -j $(JOBS)

# Seeded random key scripts over all 80 demo levels under both rule sets, played by the sanitized program, SOAK_FRAMES
# frames in all. A run spends most of its time in the game's own waits (deaths, sounds, boxes), not on a core, so
# eight run at a time per core.
SOAK_FRAMES ?= 1000000
SOAK_SEED  ?= 1
SOAK_JOBS  ?= $(shell echo $$(( $(JOBS) * 8 )))
soak: deps
	cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIL_WERROR=ON -DQUIL_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS) --target quil quil-mkvolume
	ASAN_OPTIONS=detect_leaks=0 scripts/soak --quil $(SAN_BUILD)/quil --mkvolume $(SAN_BUILD)/quil-mkvolume \
		--frames $(SOAK_FRAMES) --seed $(SOAK_SEED) --jobs $(SOAK_JOBS)

bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target quil_bench
	$(BENCH_BUILD)/quil_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

# The window's processor time and memory under Xvfb, beside a minimal SDL program presenting as many pictures a
# second, in a few situations of play; and a still room's share of a core.
bench-window: volumes
	cmake --build $(BUILD) -j $(JOBS) --target quil-minimal-window
	scripts/bench-window --build $(BUILD)

# Each fuzz target runs FUZZ_SECONDS, or FUZZ_RUNS inputs when that is given (FUZZ_RUNS=1000000), starting from the
# seeds fuzz/make-seeds writes from the kit, the program and fuzz/seeds; what a run learns stays in
# $(FUZZ_BUILD)/corpus/TARGET, findings in crash-* files. The program's own messages are silenced. A finding
# belongs in fuzz/found/TARGET, where the test suite replays it.
FUZZ_TARGETS = volume settings text_screens pcx igs high_scores saved_game keyboard_layout key_script command_line \
	replay_file best_times save_slot

fuzz: build
	@scripts/install-deps fuzz
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUIL_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZ_TARGETS:%=quil_%_fuzz)
	fuzz/make-seeds $(BUILD) $(FUZZ_BUILD)/seeds
	set -e; for target in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_BUILD)/corpus/$$target; \
		found=; [ -d fuzz/found/$$target ] && found=fuzz/found/$$target; \
		limit=; [ $$target = volume ] && limit=-max_len=65536; \
		echo "== $$target"; \
		$(FUZZ_BUILD)/quil_$${target}_fuzz $(if $(FUZZ_RUNS),-runs=$(FUZZ_RUNS),-max_total_time=$(FUZZ_SECONDS)) \
			-close_fd_mask=2 $$limit $(FUZZ_BUILD)/corpus/$$target $(FUZZ_BUILD)/seeds/$$target $$found; \
	done

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
