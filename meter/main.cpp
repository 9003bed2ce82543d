// tavik: the desktop memory meter.
#include "meter/main_module.h"

int main() { return tavik::Main(); }
