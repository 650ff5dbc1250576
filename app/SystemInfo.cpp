/*
 * Gathers what the About box shows from the Linux calls uname and sysinfo. ParseKernelRelease
 * reads the release string through TakeNumber. A call that fails leaves its fields at zero.
 */
#include "app/SystemInfo.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <charconv>

namespace app {

namespace {

// Reads the digits at the start of `text` into `number` and drops them from `text`.
void TakeNumber(std::string_view& text, int& number) {
    // When no number starts the text, or it overflows int, the number is set to 0 and the text is
    // left as it was. For "6.1.0-18", 6 is taken and ".1.0-18" remains.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc()) {
        number = 0;
        return;
    }
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
}

}  // namespace

TKernelVersion ParseKernelRelease(std::string_view release) {
    TKernelVersion version;
    TakeNumber(release, version.Major);
    // The minor number is read only after a dot, so "6" gives 6.0 and "6.1.0-18-amd64" gives 6.1.
    if (!release.empty() && release.front() == '.') {
        release.remove_prefix(1);
        TakeNumber(release, version.Minor);
    }
    return version;
}

TSystemFacts ReadSystemFacts() {
    TSystemFacts facts;
    utsname names{};
    if (uname(&names) == 0) {
        facts.Kernel = ParseKernelRelease(names.release);
    }
    struct sysinfo memory {};
    if (sysinfo(&memory) == 0) {
        // totalram counts units of mem_unit bytes, and the product is taken in double so it cannot
        // overflow. For example, 4194304 units of 4096 bytes give 16777216 KiB.
        facts.PhysicalMemoryKiB =
            static_cast<double>(memory.totalram) * static_cast<double>(memory.mem_unit) / 1024.0;
    }
    return facts;
}

}  // namespace app
