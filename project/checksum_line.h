#pragma once
// The first line of every generated file: a comment that says the file is generated and
// carries the checksum of what follows it, so that a later generation can tell whether the
// user edited the file since.

#include <string>
#include <string_view>

namespace Project {

// How the file's language writes a comment line.
enum class TCommentStyle { C, Hash, Html };

// Body with the marked comment line before it; Note (one sentence, no line end) says what to
// edit instead.
std::string WithChecksumLine(std::string_view Body, TCommentStyle Style, std::string_view Note);

enum class TGeneratedState {
  Unedited,  // the first line's checksum is that of the rest
  Edited,    // it carries a checksum line, and the rest is not what it was
  Foreign,   // no checksum line: not a file this program wrote
};

TGeneratedState GeneratedState(std::string_view Text);

}  // namespace Project
