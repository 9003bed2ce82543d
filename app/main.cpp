// tavik: the desktop memory meter.
#include "app/main_module.h"

int main() { return tavik::Main(); }
