// The binary control's soak, run long (SoakRun.h).
//
// Usage: soak_pd2c [EVENTS [SEED]]

#include "SoakRun.h"
#include "support/BinarySoak.h"

int main(int argc, char* argv[]) {
    return bench::RunSoak<pd2c_soak::TBinarySoak>(argc, argv);
}
