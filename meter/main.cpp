// tavik: the desktop memory meter.
#include "meter/main_module.h"

int main(int argc, char** argv) { return tavik::Main(argc, argv); }
