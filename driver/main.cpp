#include "driver/options.h"

int main(int argc, char* argv[]) { return velmo_main(argc, argv); }
