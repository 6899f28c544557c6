#pragma once
// Peak memory of an import, measured in a fresh process so nothing else is counted.

#include <string>

namespace MenuFileBench {

// The flag that makes the benchmark program run the probe instead of the benchmarks.
constexpr const char* kImportMemoryFlag = "--import-memory=";

// In the probe process: imports FileName into a new document and prints how far the peak
// resident size rose above the one before the import, in bytes. Returns the exit code.
int RunImportMemoryProbe(const std::string& FileName);

// Runs the probe on FileName in a fresh copy of this program; the rise in bytes, or -1.
long long MeasureImportPeakRise(const std::string& FileName);

}  // namespace MenuFileBench
