# Vuemont Plexa: `make test` and `make demo` do all the set-up on a fresh Debian 12 machine.
BUILD    ?= build
JOBS     ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX   ?= /usr/local

.PHONY: all deps configure build test demo install package clean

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

demo: build
	@scripts/run-demo.sh $(BUILD)

# Installs the programs (stripped, as the package has them) and their files under PREFIX.
install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# A Debian package in $(BUILD)/ (vuemont-plexa_*.deb).
package: build
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
