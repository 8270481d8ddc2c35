// The shell's window tests use the same stand-in machine as the tests of its platform layer.
#pragma once

#include "tests/shell/platform/temp_machine.h"
