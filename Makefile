# Vuemont Plexa: `make test` and `make demo` do all the set-up on a fresh Debian 12 machine.
BUILD    ?= build
JOBS     ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX   ?= /usr/local

.PHONY: all deps configure build test test-sanitize demo install package clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Every test under CTest. Widget tests use Qt's offscreen platform; the tests that need a
# real X server switch themselves to xcb and find the virtual server started here.
test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen xvfb-run -a -s "-screen 0 1920x1080x24" \
		ctest -j $(JOBS) --output-on-failure --timeout 300

# The same suite built with the address and undefined-behaviour sanitizers (clang's, which also
# builds the fuzz targets and runs each for a short while), in a build folder of its own. A finding
# ends its test with a failure; leaks are told apart from those of the system libraries by
# tests/sanitize/lsan.supp. A refused allocation returns nothing, as it does outside the sanitizer:
# the picture libraries answer an absurd size in a broken file by failing that picture.
SANITIZE_BUILD ?= build-sanitize
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:allocator_may_return_null=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVP_SANITIZE=ON \
		$(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) QT_QPA_PLATFORM=offscreen xvfb-run -a -s "-screen 0 1920x1080x24" \
		ctest -j $(JOBS) --output-on-failure --timeout 300

demo: build
	@scripts/run-demo.sh $(BUILD)

# Installs the programs (stripped, as the package has them) and their files under PREFIX.
install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# A Debian package in $(BUILD)/ (vuemont-plexa_*.deb).
package: build
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
