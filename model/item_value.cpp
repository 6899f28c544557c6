/*
 * Builds number and choice values, finds what is wrong with one, and writes numbers as text. The
 * builders check nothing; ValueFault is the check, and it reads only the fields that the value's
 * Kind uses. Numbers stay integers in units of the last decimal throughout, and NumberText alone
 * places the point.
 */
#include "model/item_value.h"

#include <utility>

namespace Model {

TItemValue NumberValue(int32_t Minimum, int32_t Maximum, int32_t Step, int32_t Default,
                       int32_t Decimals, std::string Unit) {
  TItemValue value;
  value.Kind = TValueKind::Number;
  value.Minimum = Minimum;
  value.Maximum = Maximum;
  value.Step = Step;
  value.Default = Default;
  value.Decimals = Decimals;
  value.Unit = std::move(Unit);
  return value;
}

TItemValue ChoiceValue(std::vector<std::string> Choices, int32_t DefaultChoice) {
  TItemValue value;
  value.Kind = TValueKind::Choice;
  value.Choices = std::move(Choices);
  value.DefaultChoice = DefaultChoice;
  return value;
}

namespace {

bool InNumberRange(int32_t Value) { return Value >= kLeastNumber && Value <= kGreatestNumber; }

}  // namespace

std::string ValueFault(const TItemValue& Value) {
  switch (Value.Kind) {
    case TValueKind::None:
      return "";
    case TValueKind::Number: {
      // Bounds come first: within them the differences below reach at most 65535, so int32_t
      // cannot overflow.
      if (!InNumberRange(Value.Minimum) || !InNumberRange(Value.Maximum) ||
          !InNumberRange(Value.Default) || !InNumberRange(Value.Step)) {
        return "a number's bounds, step and default must lie within -32768 and 32767 (in units "
               "of its last decimal)";
      }
      if (Value.Minimum > Value.Maximum) return "its minimum is above its maximum";
      // Must precede the remainders, which a Step of 0 would make a division by zero.
      if (Value.Step < 1) return "its step must be 1 or more";
      if ((Value.Maximum - Value.Minimum) % Value.Step != 0) {
        return "its step does not divide the range from its minimum to its maximum";
      }
      if (Value.Default < Value.Minimum || Value.Default > Value.Maximum) {
        return "its default lies outside its range";
      }
      // Valid values count from Minimum, not from 0: with -200 .. 500 step 5, a default of 2 lies
      // 202 above the minimum, 202 % 5 is 2, and it is refused.
      if ((Value.Default - Value.Minimum) % Value.Step != 0) {
        return "its default is not a step away from its minimum";
      }
      if (Value.Decimals < 0 || Value.Decimals > kMostDecimals) {
        return "a number shows 0 to " + std::to_string(kMostDecimals) + " decimals";
      }
      if (Value.Unit.find('\0') != std::string::npos) return "its unit holds a 0 byte";
      return "";
    }
    case TValueKind::Choice:
      if (Value.Choices.empty()) return "a choice needs at least one caption";
      if (Value.Choices.size() > kMostChoices) {
        return "a choice offers at most " + std::to_string(kMostChoices) + " captions";
      }
      for (const std::string& caption : Value.Choices) {
        if (caption.find('\0') != std::string::npos) return "a caption of a choice holds a 0 byte";
      }
      // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
      if (Value.DefaultChoice < 0 ||
          static_cast<size_t>(Value.DefaultChoice) >= Value.Choices.size()) {
        return "its default is none of its captions";
      }
      return "";
  }
  return "";
}

std::string NumberText(int32_t Raw, int32_t Decimals) {
  const bool negative = Raw < 0;
  // Magnitude in 64 bits: -32768 and beyond have no positive counterpart in 16.
  long long magnitude = negative ? -static_cast<long long>(Raw) : Raw;
  std::string digits;
  int written = 0;
  // Runs on after the magnitude is used up until one digit stands before the point: 5 with 2
  // decimals grows from 5 to .05 to 0.05. With 0 decimals no point is written, and a Raw of 0
  // still gives "0".
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
    ++written;
    if (written == Decimals) digits.insert(digits.begin(), '.');
  } while (magnitude > 0 || written <= Decimals);
  return negative ? "-" + digits : digits;
}

}  // namespace Model
