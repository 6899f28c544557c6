#pragma once
// The one rule of a change of character set: what each code of the old set becomes under the
// new one. A caption keeps its text only where every one of its codes is kept; a look-alike is
// the user's choice, never a side effect; everything else is lost, and a change that would
// lose it is refused. The window and the command line both go through here.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/caption_text.h"
#include "model/lcd_charset.h"

namespace Model {

// What a code of one character set becomes under another.
enum class TCodeFate : uint8_t {
  Kept,       // the new set shows that very character (or has that user-defined character)
  LookAlike,  // the new set lacks it but shows a character that stands for it (ß and β)
  Lost,       // the new set has it in no form
};

struct TCodeMapping {
  TCodeFate Fate = TCodeFate::Lost;
  unsigned char Code = 0;  // the code under the new set; none for Lost
};

using TCodeMap = std::array<TCodeMapping, 256>;

// For every code of From, what it becomes under To:
// - a character is kept where To shows that very character;
// - a user-defined character (00-0F) is kept where To has the same user-defined code: on
//   every character ROM, never in Latin-1, whose low codes are control codes;
// - a code with no known character, and a Latin-1 control code, are kept by no other set,
//   since nobody can tell that it shows the same there;
// - a character To lacks becomes a look-alike where To shows one (see AreLookAlikes): the
//   one To writes the character with when it is typed, else the lowest code showing one.
// Built once; the maps are immutable afterwards, so threads may share them.
const TCodeMap& CodeMap(TCharset From, TCharset To);

// Whether two different characters stand for each other on a display: the character a code
// shows and the ones it is also typed as (model/charsets/*.tsv), in any table, both ways,
// and joined (A00's ﾟ, °, A02's ᴼ are one family).
bool AreLookAlikes(char32_t A, char32_t B);

// A character a change writes as a look-alike: "ß → β".
struct TLookAlike {
  char32_t Character;  // as the old set shows it
  char32_t Written;    // as the new set shows its stand-in
  bool operator==(const TLookAlike& Other) const {
    return Character == Other.Character && Written == Other.Written;
  }
};

// A character of a caption that the new set could keep only as a look-alike, at its place in
// the caption (in characters, one per byte).
struct TLookAlikeCharacter {
  size_t Position;
  TLookAlike Substitution;
};

struct TReencodedCaption {
  // One byte per byte of the old caption: what CodeMap gives, look-alikes written; '?' where
  // a character is lost, so that the bytes keep their places, but then they are no caption.
  std::string Bytes;
  std::vector<TMissingCharacter> Missing;       // lost, in the order of the text
  std::vector<TLookAlikeCharacter> LookAlikes;  // kept only as look-alikes, in order

  // Whether the bytes show under the new set exactly what the old ones showed.
  bool Exact() const { return Missing.empty() && LookAlikes.empty(); }
};

// The caption that shows under To what Bytes show under From, by CodeMap.
TReencodedCaption ReencodeCaption(std::string_view Bytes, TCharset From, TCharset To);

// "ß → β", "no-break space → space": the two characters as messages name them.
std::string LookAlikeText(const TLookAlike& LookAlike);

}  // namespace Model
