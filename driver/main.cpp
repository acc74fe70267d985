/*
 * Installs the signal cleanup before any temporary output file can exist.
 */
#include "driver/options.h"
#include "driver/output_file.h"

int main(int argc, char* argv[]) {
    install_output_cleanup();
    return velmo_main(argc, argv);
}
