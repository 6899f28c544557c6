#include "fileio/termination_requests.h"

#include <cstdlib>

namespace FileIO {

// A Windows program is ended without a request it could answer.
int CatchTerminationRequests() { return -1; }

int TakeTerminationRequest() { return 0; }

void EndAsRequested(int Request) { std::_Exit(Request); }

void ReleaseTerminationRequests() {}

}  // namespace FileIO
