#pragma once
// The requests to end the program that it may answer before it ends: SIGTERM and SIGHUP on
// POSIX systems (a shutdown, a closed terminal, `kill`). A caught request only wakes a
// descriptor, so the program answers it in its own loop, where any work is safe.

namespace FileIO {

// Catches the requests from now on. Returns a descriptor that becomes readable when one
// arrives, or -1 where the system has no such requests.
int CatchTerminationRequests();

// The request that arrived, read from the descriptor; 0 when none waits.
int TakeTerminationRequest();

// Ends the program as Request would have ended it, had it not been caught.
[[noreturn]] void EndAsRequested(int Request);

// Lets the requests end the program at once again.
void ReleaseTerminationRequests();

}  // namespace FileIO
