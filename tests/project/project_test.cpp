// The firmware project's files and their writing: the checksum line of every generated file,
// the user's file written once, an edited generated file refused by name with nothing
// written, an unedited one rewritten.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/menu_document.h"
#include "model/menu_styles.h"
#include "project/checksum_line.h"
#include "project/project_files.h"
#include "project/project_writer.h"
#include "tests/support/settings_example.h"
#include "tests/support/test_support.h"

using namespace Project;
using MenuFileTest::ReadBytes;
using MenuFileTest::TTempFolder;
using MenuFileTest::WriteBytes;

namespace {

// Width and keys are set after WithTarget, so they hold whatever the target's own settings are.
// Four buttons are the default because each target that has a project here accepts them; the
// encoder must be asked for.
Model::TMenuOptions Options(Model::TTarget Target, Model::TKeys Keys = Model::TKeys::FourButtons) {
  Model::TMenuOptions options = Model::WithTarget(Model::TMenuOptions{}, Target);
  options.CaptionWidth = 8;
  options.Keys = Keys;
  return options;
}

// Keeps the order of the list, which the writing tests compare with the order in the report.
std::vector<std::string> Names(const std::vector<TProjectFile>& Files) {
  std::vector<std::string> names;
  for (const TProjectFile& file : Files) names.push_back(file.Name);
  return names;
}

// The name must be in the list, as the search result is dereferenced without a check. The
// reference points into Files, so a list made within the call lasts only to the end of that full
// expression.
const TProjectFile& FileNamed(const std::vector<TProjectFile>& Files, const std::string& Name) {
  return *std::find_if(Files.begin(), Files.end(),
                       [&](const TProjectFile& F) { return F.Name == Name; });
}

}  // namespace

// Each comment style must give a line that GeneratedState can find and check again, whatever marks
// surround it.
TEST(ChecksumLine, TellsUneditedEditedAndForeignFiles) {
  for (const TCommentStyle style : {TCommentStyle::C, TCommentStyle::Hash, TCommentStyle::Html}) {
    const std::string text = WithChecksumLine("int x;\nint y;\n", style, "Note.");
    EXPECT_EQ(GeneratedState(text), TGeneratedState::Unedited) << text;
    std::string edited = text;
    // The replacement has the same length, so the change shows only in the content, not in the
    // size.
    edited.replace(edited.find("int y"), 5, "int z");
    EXPECT_EQ(GeneratedState(edited), TGeneratedState::Edited);
    // Even one more line end after the text counts as an edit.
    EXPECT_EQ(GeneratedState(text + "\n"), TGeneratedState::Edited);
    // The checksum itself changed by hand is an edit too.
    std::string stamped = text;
    // The prefix is 8 characters long, so this is the first digit of the checksum. Swapping 0 for
    // 1, or any other digit for 0, makes sure that it really changes.
    const size_t digit = stamped.find("fnv1a64:") + 8;
    stamped[digit] = stamped[digit] == '0' ? '1' : '0';
    EXPECT_EQ(GeneratedState(stamped), TGeneratedState::Edited);
  }
  // Without a checksum line a text is Foreign rather than Edited, and so is an empty one.
  EXPECT_EQ(GeneratedState("int x;\n"), TGeneratedState::Foreign);
  EXPECT_EQ(GeneratedState(""), TGeneratedState::Foreign);
  // Searching backwards from position 0 can match only at the start, so this says that the text
  // begins with the generated line.
  EXPECT_EQ(WithChecksumLine("a\n", TCommentStyle::Hash, "Note.").rfind("# Generated", 0), 0u);
}

TEST(ProjectFiles, EachTargetHasItsBuildAndOneUserFile) {
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExample(document.Tree);
  // The encoder is chosen here and the four buttons for the Makefile project below, so both key
  // routines are seen to follow the option.
  const std::vector<TProjectFile> sketch = ProjectFiles(
      document.Tree, Options(Model::TTarget::ArduinoAvr, Model::TKeys::Encoder), "Oven");
  const std::vector<std::string> names = Names(sketch);
  EXPECT_NE(std::find(names.begin(), names.end(), "Oven.ino"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "keys_encoder.c"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "Makefile"), names.end());
  // The count and the check by name together say that menu_user.c is the user's file and that no
  // other is.
  EXPECT_EQ(std::count_if(sketch.begin(), sketch.end(),
                          [](const TProjectFile& F) { return F.UserOwned; }),
            1);
  EXPECT_TRUE(FileNamed(sketch, "menu_user.c").UserOwned);
  // The user's file is skipped because it is meant to be changed; the others must carry a checksum
  // that fits their text as generated.
  for (const TProjectFile& file : sketch) {
    if (!file.UserOwned) {
      EXPECT_EQ(GeneratedState(file.Text), TGeneratedState::Unedited) << file.Name;
    }
  }
  // The engine is compiled after the header, which tells it where the tables are.
  EXPECT_NE(FileNamed(sketch, "qmenu.c").Text.find("#include \"menu.h\""), std::string::npos);
  EXPECT_NE(FileNamed(sketch, "menu.h").Text.find("/*OPTION TARGET:arduino*/"), std::string::npos);
  // Options does not set a display, so this is the size a menu has when none is chosen.
  EXPECT_NE(FileNamed(sketch, "menu.h").Text.find("/*OPTION DISPLAY:16x2*/"), std::string::npos);

  const std::vector<TProjectFile> make =
      ProjectFiles(document.Tree, Options(Model::TTarget::AvrFlash), "Oven");
  const std::vector<std::string> makeNames = Names(make);
  EXPECT_NE(std::find(makeNames.begin(), makeNames.end(), "Makefile"), makeNames.end());
  EXPECT_NE(std::find(makeNames.begin(), makeNames.end(), "main.c"), makeNames.end());
  EXPECT_NE(std::find(makeNames.begin(), makeNames.end(), "keys_four_buttons.c"), makeNames.end());

  // A size other than 16x2 shows that the pins header takes its columns and rows from the options
  // and not from fixed text.
  Model::TMenuOptions display = Options(Model::TTarget::AvrFlash);
  display.Display = {20, 4};
  EXPECT_NE(FileNamed(ProjectFiles(document.Tree, display, "Oven"), "hd44780_pins.h")
                .Text.find("#define HD44780_COLUMNS 20\n#define HD44780_ROWS 4\n"),
            std::string::npos);
}

TEST(ProjectFiles, AnArduinoSketchNeedsANameTheIdeOpens) {
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExample(document.Tree);
  const Model::TMenuOptions arduino = Options(Model::TTarget::ArduinoAvr);
  // Digits may come first, and dots, underscores and hyphens may follow.
  for (const char* name : {"Oven", "oven_2.1", "3-Zone"}) {
    EXPECT_NO_THROW(ProjectFiles(document.Tree, arduino, name)) << name;
  }
  // Refused are a space, a hyphen in front, an empty name and a letter beyond ASCII. The last
  // literal is split because "f" and "e" would be read as further hexadecimal digits.
  for (const char* name : {"my oven", "-oven", "",
                           "\xC3\xB6"
                           "fen"}) {
    EXPECT_THROW(ProjectFiles(document.Tree, arduino, name), EProjectError) << name;
  }
  // Elsewhere the folder's name is no file's.
  EXPECT_NO_THROW(ProjectFiles(document.Tree, Options(Model::TTarget::AvrFlash), "my oven"));
}

TEST(ProjectFiles, ATargetWithoutAProjectIsRefused) {
  Model::TMenuDocument document;
  MenuFileTest::BuildWorkedExample(document.Tree);
  // The target itself is the reason here: the keys are the four buttons, which the targets below
  // accept.
  EXPECT_THROW(ProjectFiles(document.Tree, Options(Model::TTarget::FlashKeyword), "Oven"),
               EProjectError);
  // A Cortex-M0 and an 8051 have the four buttons' routine only.
  for (const Model::TTarget target : {Model::TTarget::CortexM, Model::TTarget::Mcs51Sdcc}) {
    EXPECT_THROW(ProjectFiles(document.Tree, Options(target, Model::TKeys::Encoder), "Oven"),
                 EProjectError);
  }
  // The same target with the default keys gives a whole project, so it was the encoder that was
  // refused above.
  const std::vector<std::string> mcs51 =
      Names(ProjectFiles(document.Tree, Options(Model::TTarget::Mcs51Sdcc), "Oven"));
  for (const char* name : {"Makefile", "main.c", "keys_four_buttons.c", "hd44780_pins.h"}) {
    EXPECT_NE(std::find(mcs51.begin(), mcs51.end(), name), mcs51.end()) << name;
  }
  const std::vector<std::string> m0 =
      Names(ProjectFiles(document.Tree, Options(Model::TTarget::CortexM), "Oven"));
  for (const char* name :
       {"Makefile", "main.c", "startup_m0.c", "nrf51.ld", "keys_four_buttons.c"}) {
    EXPECT_NE(std::find(m0.begin(), m0.end(), name), m0.end()) << name;
  }
}

// gtest makes a new fixture for each test, so each starts with the worked example and a scratch
// folder of its own. The tests share one pattern: write, change the files or the menu, write
// again, and look at the report and the bytes on disk.
class ProjectWriting : public ::testing::Test {
 protected:
  void SetUp() override {
    MenuFileTest::BuildWorkedExample(document.Tree);
    // Only the path is set. The folder does not exist yet, so the first WriteProject has to create
    // it.
    folder = scratch / "Oven";
  }
  // Generates anew from the current tree on each call, so a test that adds an item gets the files
  // of the changed menu from the next call.
  std::vector<TProjectFile> Files() const {
    return ProjectFiles(document.Tree, Options(Model::TTarget::ArduinoAvr), "Oven");
  }
  std::string PathOf(const std::string& Name) const { return folder + "/" + Name; }

  Model::TMenuDocument document;
  TTempFolder scratch;
  std::string folder;
};

TEST_F(ProjectWriting, FirstWriteCreatesTheFolderAndEveryFile) {
  const TWriteReport report = WriteProject(folder, Files());
  // Comparing whole lists also checks the order and that the user's file is written this first
  // time, when there is none to keep.
  EXPECT_EQ(report.Written, Names(Files()));
  EXPECT_TRUE(report.Kept.empty());
  for (const TProjectFile& file : Files()) EXPECT_EQ(ReadBytes(PathOf(file.Name)), file.Text);
}

TEST_F(ProjectWriting, RegeneratingKeepsTheUsersFileAndRewritesUneditedOnes) {
  WriteProject(folder, Files());
  const std::string mine = "/* my code */\nvoid menu_user_start(void) {}\n";
  WriteBytes(PathOf("menu_user.c"), mine);
  // Unchanged: nothing to write but nothing refused.
  TWriteReport again = WriteProject(folder, Files());
  // Files whose text is already on disk are not reported as written. The user's file is listed as
  // kept although its content differs from the generated one.
  EXPECT_TRUE(again.Written.empty());
  EXPECT_EQ(again.Kept, std::vector<std::string>{"menu_user.c"});
  // The menu changed: its header is rewritten, the user's file kept.
  document.Tree.AddChild(document.Tree.Root(), "New");
  again = WriteProject(folder, Files());
  // A new item changes the text of menu.h alone, so it is the one file written; the others come
  // out the same as before.
  EXPECT_EQ(again.Written, std::vector<std::string>{"menu.h"});
  EXPECT_EQ(ReadBytes(PathOf("menu.h")), FileNamed(Files(), "menu.h").Text);
  EXPECT_EQ(ReadBytes(PathOf("menu_user.c")), mine);
}

TEST_F(ProjectWriting, AnEditedGeneratedFileIsRefusedByNameAndNothingIsWritten) {
  WriteProject(folder, Files());
  // The addition leaves the checksum line in place, so this file is Edited, while the sketch below
  // loses the line and is Foreign. Both must be refused.
  const std::string pins = ReadBytes(PathOf("hd44780_pins.h")) + "/* my wiring */\n";
  WriteBytes(PathOf("hd44780_pins.h"), pins);
  WriteBytes(PathOf("Oven.ino"), "void setup() {}\nvoid loop() {}\n");  // no checksum line
  const std::string before = ReadBytes(PathOf("menu.h"));
  // Makes menu.h due for rewriting, so that a write made before the refusal would show in its
  // bytes.
  document.Tree.AddChild(document.Tree.Root(), "New");
  try {
    WriteProject(folder, Files());
    FAIL() << "written";
  } catch (const EEditedFiles& error) {
    // The names follow the project's order of files, not the order in which the test changed them.
    EXPECT_EQ(error.Names(), (std::vector<std::string>{"Oven.ino", "hd44780_pins.h"}));
    const std::string what = error.what();
    EXPECT_NE(what.find("Oven.ino and hd44780_pins.h"), std::string::npos) << what;
  }
  EXPECT_EQ(ReadBytes(PathOf("menu.h")), before);  // nothing written
  EXPECT_EQ(ReadBytes(PathOf("hd44780_pins.h")), pins);
  // Deleted, the edited files are generated again.
  std::filesystem::remove(PathOf("hd44780_pins.h"));
  std::filesystem::remove(PathOf("Oven.ino"));
  const TWriteReport report = WriteProject(folder, Files());
  // menu.h is written now too, because the item added before the refusal had not reached the disk.
  EXPECT_EQ(report.Written, (std::vector<std::string>{"Oven.ino", "menu.h", "hd44780_pins.h"}));
}

TEST_F(ProjectWriting, AFileWhereTheFolderGoesIsAnError) {
  WriteBytes(folder, "not a folder");
  // The folder cannot be created where a file has its name. Any standard exception will do, since
  // the error may come from the file system and not from the project's own checks.
  EXPECT_THROW(WriteProject(folder, Files()), std::exception);
}

// Kept values live in the ATmega's EEPROM: a project of a menu that keeps some has the two
// callbacks in a file of its own, which the Makefile builds; a chip without EEPROM refuses it,
// and a menu that keeps nothing gets no such file.
TEST(ProjectFiles, KeptValuesGoToTheEepromOfTheAtmegaTargets) {
  Model::TMenuDocument settings;
  MenuFileTest::BuildSettingsExample(settings);
  for (const Model::TTarget target : {Model::TTarget::ArduinoAvr, Model::TTarget::AvrFlash}) {
    const std::vector<TProjectFile> files = ProjectFiles(settings.Tree, Options(target), "Oven");
    const std::string& kept = FileNamed(files, "menu_kept.c").Text;
    // The update call writes only the bytes that differ, which spares the EEPROM's limited write
    // cycles. It takes the source first, while the read call below takes the destination first;
    // both use address 0 and the same length, so what is saved is what is loaded.
    EXPECT_NE(kept.find("eeprom_update_block(Image, (void *)0, MENU_KEPT_BYTES);"),
              std::string::npos);
    EXPECT_NE(kept.find("eeprom_read_block(Image, (const void *)0, MENU_KEPT_BYTES);"),
              std::string::npos);
    EXPECT_EQ(GeneratedState(kept), TGeneratedState::Unedited);
  }
  // The file has to be among the Makefile's sources, or the callbacks would be generated but never
  // linked.
  EXPECT_NE(
      FileNamed(ProjectFiles(settings.Tree, Options(Model::TTarget::AvrFlash), "Oven"), "Makefile")
          .Text.find("keys_four_buttons.c menu_kept.c\n"),
      std::string::npos);
  for (const Model::TTarget target : {Model::TTarget::CortexM, Model::TTarget::Mcs51Sdcc}) {
    // With these same options both targets accept the worked example, so it is the kept values
    // that are refused.
    EXPECT_THROW(ProjectFiles(settings.Tree, Options(target), "Oven"), EProjectError);
  }
  Model::TMenuDocument plain;
  MenuFileTest::BuildWorkedExample(plain.Tree);
  const std::vector<std::string> names =
      Names(ProjectFiles(plain.Tree, Options(Model::TTarget::AvrFlash), "Oven"));
  EXPECT_EQ(std::find(names.begin(), names.end(), "menu_kept.c"), names.end());
}
