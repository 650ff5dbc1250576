#!/usr/bin/env bash
# Fails when an include breaks the layering: nothing under components/ or platform/ includes a Qt
# header or anything from app/, tests/ or bench/, and components/numeric/ includes only the C++
# standard library and its own "numeric/..." headers; of the library, only components/data/ reads
# and writes JSON. Prints file:line of each violation.
#
# The diagram library stacks up as components/diagram/ (what both controls share), then the
# binary control in components/pd2c/ and the ternary one in components/pd3c/, neither of which
# knows the other. A control header (pd2c/PD2C.h, pd2c/PD2cDig.h, pd3c/Pd3c.h, pd3c/Pd3cdig.h) is
# included only by the control's own units (PD2C*, PD2cDig*, Pd3c.*, Pd3cdig*): the layers, the
# mappings, the isotherm scan and the temperature models take the value types from PD2cTypes.h
# and Pd3cTypes.h instead. Of components/data/, only DiagramApply, the separate unit that loads
# records into the controls, and DiagramCheck, which draws a diagram's fields through a control
# to place its points in them, include a control header; the reader and writer never do.
#
# components/edit/ (the diagram editor's document, edits, regions and check) stands on top of the
# library: it draws with the controls' layers and reads records, so it may include data/,
# pd2c/, diagram/, platform/ and numeric/ headers and the ternary layers, mapping and types
# (pd3c/Pd3cLayers.h, Pd3cMapping.h, Pd3cTypes.h), never a control header, and nothing else in
# the library includes it.
set -euo pipefail
cd "$(dirname "$0")/.."

# The C++20 standard library headers, C compatibility headers in their <cname> form.
standard="algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat
    charconv chrono cinttypes climits clocale cmath codecvt compare complex concepts
    condition_variable coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring
    ctime cuchar cwchar cwctype deque exception execution filesystem format forward_list fstream
    functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits
    list locale map memory memory_resource mutex new numbers numeric optional ostream queue
    random ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span
    sstream stack stdexcept stop_token streambuf string string_view syncstream system_error
    thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray
    variant vector version"

# Tracked files and new ones not yet added.
library_sources() {
    git ls-files --cached --others --exclude-standard -- 'components/*' 'platform/*' |
        grep -E '\.(h|cpp)$'
}

# shellcheck disable=SC2016  # the $ signs belong to awk
library_sources | xargs -r awk -v standard="$standard" '
    BEGIN {
        split(standard, names); for (i in names) isStandard[names[i]] = 1
        controlHeader = "^(pd2c/PD2C|pd2c/PD2cDig|pd3c/Pd3c|pd3c/Pd3cdig)\\.h$"
        controlUnit = "^(components/pd2c/(PD2C\\.|PD2cDig)|components/pd3c/(Pd3c\\.|Pd3cdig)|" \
                      "components/data/(DiagramApply|DiagramCheck)\\.)"
    }
    match($0, /^[ \t]*#[ \t]*include[ \t]*[<"][^>"]+[>"]/) {
        directive = substr($0, RSTART, RLENGTH)
        sub(/^[^<"]*/, "", directive)
        name = substr(directive, 2, length(directive) - 2)
        where = FILENAME ":" FNR ": "
        if (name ~ /^(Q|qt)/) {
            print where "includes a Qt header: " directive; failed = 1
        } else if (name ~ /(^|\/)(app|tests|bench)\//) {
            print where "includes from app/, tests/ or bench/: " directive; failed = 1
        } else if (name ~ /^nlohmann\// && FILENAME !~ /^components\/data\//) {
            print where "only components/data/ reads and writes JSON: " directive; failed = 1
        } else if (FILENAME ~ /^components\/diagram\// && name ~ /^(pd2c|pd3c|data)\//) {
            print where "diagram/ lies below both controls: " directive; failed = 1
        } else if (FILENAME ~ /^components\/pd3c\// && name ~ /^pd2c\//) {
            print where "pd3c/ never includes pd2c/: " directive; failed = 1
        } else if (FILENAME ~ /^components\/pd2c\// && name ~ /^pd3c\//) {
            print where "pd2c/ never includes pd3c/: " directive; failed = 1
        } else if (FILENAME ~ /^components\/edit\// && substr(directive, 1, 1) == "\"" &&
                   name !~ /^(edit|data|pd2c|diagram|platform|numeric)\// &&
                   name !~ /^pd3c\/Pd3c(Layers|Mapping|Types)\.h$/) {
            print where "edit/ stands on data/, pd2c/, the pd3c layers, diagram/, platform/ and " \
                "numeric/: " \
                directive
            failed = 1
        } else if (FILENAME !~ /^components\/edit\// && name ~ /^edit\//) {
            print where "only app/ and edit/ itself include edit/: " directive; failed = 1
        } else if (name ~ controlHeader && FILENAME !~ controlUnit) {
            print where "only a control, DiagramApply and DiagramCheck include a control header: " \
                directive
            failed = 1
        } else if (FILENAME ~ /^components\/numeric\// &&
                   !(substr(directive, 1, 1) == "<" ? name in isStandard : name ~ /^numeric\//)) {
            print where "numeric/ uses the C++ standard library only: " directive; failed = 1
        }
    }
    END { exit failed }' || exit 1
