#pragma once
// Failure reporting for the fuzz targets: print what disagreed, with the inputs made readable,
// then abort so that libFuzzer keeps the input as a crash file.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace FuzzCheck {

// The text with every byte outside printable ASCII (and the backslash) written as \xNN.
inline std::string Escaped(const std::string& Text) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (const char c : Text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && b != '\\' && b != '"') {
      out += c;
    } else {
      out += "\\x";
      out += hex[b >> 4];
      out += hex[b & 15];
    }
  }
  return out + "\"";
}

inline std::string Shown(const std::string& Value) { return Escaped(Value); }
inline std::string Shown(int Value) { return std::to_string(Value); }

[[noreturn]] inline void Fail(const std::string& Message) {
  std::fprintf(stderr, "\n*** fuzz check failed: %s\n", Message.c_str());
  std::abort();
}

template <typename T>
void ExpectEqual(const T& Actual, const T& Expected, const std::string& What) {
  if (Actual == Expected) return;
  Fail(What + "\n    got:      " + Shown(Actual) + "\n    expected: " + Shown(Expected));
}

}  // namespace FuzzCheck
