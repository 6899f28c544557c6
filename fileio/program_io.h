#pragma once
// What a command-line program gets from the system and gives back to it.

#include <string>
#include <vector>

namespace FileIO {

// The program's arguments after its own name, in UTF-8 as every file name here. Windows
// hands argv over in the system's code page, which cannot hold every name; the wide
// command line can.
std::vector<std::string> ProgramArguments(int Argc, char** Argv);

// Makes standard output carry the bytes the program writes, unchanged: Windows would turn
// each line feed into a carriage return and a line feed. Messages with characters beyond
// ASCII show as such on a Windows console.
void UseStandardStreamsAsIs();

// True when FileName names the file the program's standard output goes to, such as
// /dev/stdout or /proc/self/fd/1, or a link to either: writing there means writing to
// standard output, at its place and in order with what the program prints. Windows has no
// such names but the console's, which a save refuses as a device name.
bool NamesStandardOutput(const std::string& FileName);

}  // namespace FileIO
