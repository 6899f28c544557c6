#pragma once
// What a value item holds besides its caption: a number the user sets on the device (a range,
// a step, a default, a fixed number of decimals and a unit) or a choice among captions, and
// whether the device keeps it, or a check or radio item's mark, across power cycles.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Model {

enum class TValueKind : int32_t {
  None,    // a plain item: the row shows its caption alone
  Number,  // a fixed-point number: Minimum .. Maximum in steps of Step, Decimals after the point
  Choice,  // one of Choices
};

// The device keeps numbers in 16 signed bits: every bound, step and default lies in this range.
constexpr int32_t kLeastNumber = -32768;
constexpr int32_t kGreatestNumber = 32767;
// Digits after the decimal point a number shows: 1234 with 2 decimals shows 12.34.
constexpr int32_t kMostDecimals = 4;
// Captions a choice offers: each is one step of the device's byte-sized value.
constexpr size_t kMostChoices = 255;

struct TItemValue {
  TValueKind Kind = TValueKind::None;
  // A number, in units of its last decimal: -200 .. 500 step 5 with 1 decimal is -20.0 to
  // 50.0 in steps of 0.5.
  int32_t Minimum = 0;
  int32_t Maximum = 10;
  int32_t Step = 1;
  int32_t Default = 0;
  int32_t Decimals = 0;
  std::string Unit;  // shown right after the number, in the caption's bytes: "\xB0""C", "%"
  // A choice: the captions, in the order Up walks them, and the index of the default.
  std::vector<std::string> Choices;
  int32_t DefaultChoice = 0;

  bool operator==(const TItemValue& Other) const {
    return Kind == Other.Kind && Minimum == Other.Minimum && Maximum == Other.Maximum &&
           Step == Other.Step && Default == Other.Default && Decimals == Other.Decimals &&
           Unit == Other.Unit && Choices == Other.Choices && DefaultChoice == Other.DefaultChoice;
  }
  bool operator!=(const TItemValue& Other) const { return !(*this == Other); }
};

// The value of a plain item: Kind None.
inline const TItemValue kPlainItem{};

// Value as a node holds it: nothing for a plain item.
inline std::unique_ptr<TItemValue> OwnedValue(TItemValue Value) {
  if (Value.Kind == TValueKind::None && Value == kPlainItem) return nullptr;
  return std::make_unique<TItemValue>(std::move(Value));
}

// A number item with the given bounds (in units of its last decimal).
TItemValue NumberValue(int32_t Minimum, int32_t Maximum, int32_t Step, int32_t Default,
                       int32_t Decimals = 0, std::string Unit = "");
// A choice item among Choices, DefaultChoice preselected.
TItemValue ChoiceValue(std::vector<std::string> Choices, int32_t DefaultChoice = 0);

// Why Value cannot be shown and edited on a device, in one sentence; empty when it can. A
// number needs Minimum <= Default <= Maximum within 16 signed bits, a Step of 1 or more that
// divides the range, 0 to kMostDecimals decimals; a choice 1 to kMostChoices captions and a
// default among them.
std::string ValueFault(const TItemValue& Value);

// The text a device shows for Raw (in units of the last decimal) with Decimals: "-20.5".
std::string NumberText(int32_t Raw, int32_t Decimals);

}  // namespace Model
