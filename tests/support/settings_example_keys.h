#pragma once
// The keys of the golden file settings_example.screens, which holds the displays they give on
// two rows of the settings example, checked by hand: each value edited, Up and Down held at
// its range's ends, Back putting a choice back, Enter keeping (ExecuteMenu, and
// SaveMenuValues for a kept value or mark, none for Volume, which is not kept), and two
// restarts that bring back what was kept and Volume's default.

namespace MenuFileTest {

constexpr const char* kSettingsExampleKeys =
    "enter,enter,up,up,enter,down,enter,down,down,up,enter,down,enter,up,up,up,back,enter,up,"
    "enter,back,down,enter,down,down,enter,up,up,up,enter,restart,enter,down,down,back,down,down,"
    "down,enter,down,enter,up,enter,down,enter,restart,down,down,enter";

}  // namespace MenuFileTest
