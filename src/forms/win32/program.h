// The toolkit's way onto Windows.
#pragma once

#include "forms/desktop.h"

namespace quorvel {

// Runs `program` on the Windows desktop, and gives the exit code of the process.
int runProgram(void (*program)(Desktop&));

}  // namespace quorvel
