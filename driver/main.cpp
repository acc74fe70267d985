/*
 * Installs the output clean-up first, then runs the whole program.
 */
#include "driver/run.h"
#include "output/output_file.h"
#include "state/options.h"

int main(int argc, char* argv[]) {
    install_output_cleanup();
    return velmo_main(argc, argv);
}
