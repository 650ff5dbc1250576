#pragma once

#include <ostream>
#include <string_view>

// What the About box tells of the machine it runs on.

namespace app {

struct TKernelVersion {
    int Major = 0;
    int Minor = 0;
    friend bool operator==(const TKernelVersion&, const TKernelVersion&) = default;
    friend std::ostream& operator<<(std::ostream& out, const TKernelVersion& version) {
        return out << version.Major << '.' << version.Minor;
    }
};

// The major and minor numbers at the start of a kernel release such as "6.1.0-18-amd64"; a
// number that is missing reads as 0.
TKernelVersion ParseKernelRelease(std::string_view release);

struct TSystemFacts {
    TKernelVersion Kernel;
    double PhysicalMemoryKiB = 0;  // all the physical memory, in units of 1024 bytes
};

// The running kernel's version and the machine's physical memory; zeros for what the system
// does not tell.
TSystemFacts ReadSystemFacts();

}  // namespace app
