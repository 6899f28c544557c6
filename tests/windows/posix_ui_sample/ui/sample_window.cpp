// A window source with a POSIX header behind one of its own headers, for the check's test.
#include "sample_window.h"

#ifndef _WIN32
#include <unistd.h>  // in a POSIX-only branch: allowed
#endif
