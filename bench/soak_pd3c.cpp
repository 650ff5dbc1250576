// The ternary control's soak, run long (SoakRun.h).
//
// Usage: soak_pd3c [EVENTS [SEED]]

#include "SoakRun.h"
#include "support/TernarySoak.h"

int main(int argc, char* argv[]) {
    return bench::RunSoak<pd3c_soak::TTernarySoak>(argc, argv);
}
