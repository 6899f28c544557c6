#pragma once
// The names Windows keeps for its devices. A file of such a name cannot be made in any
// folder: opening "C:\work\nul.h" opens the null device.

#include <string>

namespace FileIO {

// True when Windows takes Name, the last part of a path, for a device: CON, PRN, AUX, NUL,
// COM0 to COM9, LPT0 to LPT9 (also with a superscript 1, 2 or 3), CONIN$ and CONOUT$, in
// any case, and also with an extension ("nul.h") or blanks before it ("com1 .txt").
bool IsWindowsDeviceName(const std::string& Name);

// Why a device name is refused as a file.
std::string DeviceNameReason(const std::string& Name);

}  // namespace FileIO
