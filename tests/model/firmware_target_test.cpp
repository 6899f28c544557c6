// The target and keys options: their names for the user and the command line, in any letter
// case, and the dialect a target sets.

#include <gtest/gtest.h>

#include "model/firmware_target.h"
#include "model/menu_keys.h"
#include "model/menu_options.h"

using namespace Model;

// Both the long and the short name must lead back to the target. ParseTarget is tried with
// capitals, so a short name that differed from another only in letter case would show up here.
TEST(FirmwareTarget, EveryNameGivesItsTargetInAnyCase) {
  for (const TTarget target : kTargets) {
    EXPECT_EQ(TargetFromName(TargetName(target)), target);
    EXPECT_EQ(TargetFromName(TargetShortName(target)), target);
    std::string upper(TargetShortName(target));
    // toupper is undefined for negative values other than EOF, which a plain char may hold, hence
    // the cast to unsigned char first.
    for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(ParseTarget(upper), target);
  }
  EXPECT_EQ(kTargets.front(), TTarget::FlashKeyword);
  // The look-up gives an empty result for an unknown name and does not throw; a name that is
  // merely cut short is unknown too.
  EXPECT_FALSE(TargetFromName("arduin"));
  EXPECT_FALSE(TargetFromName(""));
}

// ParseTarget, unlike TargetFromName, throws, and its message lists the short names.
TEST(FirmwareTarget, UnknownNameListsTheTargets) {
  try {
    ParseTarget("pic");
    FAIL() << "no error";
  } catch (const EUnknownTarget& error) {
    EXPECT_STREQ(error.what(),
                 "'pic' is not a target; the targets are flash, arduino, avr, 8051 or cortex-m");
  }
}

TEST(FirmwareTarget, ATargetSetsTheDialectItNeeds) {
  TMenuOptions options;
  options.Dialect = TMenuDialect::StandardC;
  // Starts from standard C, so the flash dialect can only have come from WithTarget.
  EXPECT_EQ(WithTarget(options, TTarget::FlashKeyword).Dialect, TMenuDialect::Flash);
  for (const TTarget target :
       {TTarget::ArduinoAvr, TTarget::AvrFlash, TTarget::Mcs51Sdcc, TTarget::CortexM}) {
    const TMenuOptions chosen = WithTarget(TMenuOptions{}, target);
    EXPECT_EQ(chosen.Target, target);
    EXPECT_EQ(chosen.Dialect, TMenuDialect::StandardC) << TargetName(target);
  }
}

TEST(MenuKeys, EveryNameGivesItsInputInAnyCase) {
  for (const TKeys keys : kKeysInputs) {
    EXPECT_EQ(KeysFromName(KeysName(keys)), keys);
    EXPECT_EQ(KeysFromName(KeysShortName(keys)), keys);
  }
  // The long name and the short one are both accepted, whatever their capitals.
  EXPECT_EQ(ParseKeys("Rotary Encoder With Push Button"), TKeys::Encoder);
  EXPECT_EQ(ParseKeys("ANALOG-LADDER"), TKeys::AnalogLadder);
  EXPECT_EQ(kKeysInputs.front(), TKeys::FourButtons);
  try {
    ParseKeys("joystick");
    FAIL() << "no error";
  } catch (const EUnknownKeys& error) {
    EXPECT_STREQ(error.what(),
                 "'joystick' is not an input; the inputs are four-buttons, three-buttons, "
                 "encoder or analog-ladder");
  }
}

TEST(MenuKeys, OptionsCompareTargetAndKeys) {
  TMenuOptions a, b;
  EXPECT_EQ(a, b);
  b.Keys = TKeys::Encoder;
  EXPECT_NE(a, b);
  // Makes the two equal again, so that the next inequality rests on the target alone and not on
  // the keys changed before.
  b = a;
  b.Target = TTarget::CortexM;
  EXPECT_NE(a, b);
}
