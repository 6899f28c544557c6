#include "model/document_snapshot.h"

#include <array>
#include <charconv>
#include <optional>
#include <vector>

#include "model/read_bounds.h"
#include "model/subtree_walk.h"
#include "model/tree_depth.h"

namespace Model {

namespace {

// The first line names the format and its version; a copy ends with a line of its own, so a
// copy cut short is told from a whole one.
constexpr std::string_view kHeading = "Quintrel recovery copy 1";
constexpr std::string_view kEnd = "end";

// A value on one line: a backslash, a tab, a line feed and a carriage return are escaped.
void AppendEscaped(std::string& Out, std::string_view Text) {
  for (const char c : Text) {
    switch (c) {
      case '\\':
        Out += "\\\\";
        break;
      case '\t':
        Out += "\\t";
        break;
      case '\n':
        Out += "\\n";
        break;
      case '\r':
        Out += "\\r";
        break;
      default:
        Out += c;
    }
  }
}

std::string Unescaped(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] != '\\') {
      out += Text[i];
      continue;
    }
    if (++i == Text.size()) throw ESnapshotError("a value ends in the middle of an escape");
    switch (Text[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        throw ESnapshotError("a value holds an unknown escape");
    }
  }
  return out;
}

template <typename TNumber>
TNumber NumberFrom(std::string_view Text) {
  TNumber value{};
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  if (error != std::errc() || end != Text.data() + Text.size() || Text.empty()) {
    throw ESnapshotError("a number is damaged");
  }
  return value;
}

// Reads the snapshot line by line; every line ends with a line feed.
class TLines {
 public:
  explicit TLines(std::string_view Bytes) : rest_(Bytes) {}

  std::string_view Next() {
    const size_t end = rest_.find('\n');
    if (end == std::string_view::npos) throw ESnapshotError("the copy is cut short");
    const std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    ++number_;
    return line;
  }
  // The value of the line "Key<tab>value" when the next line is one; else nothing, and the
  // line stays to be read.
  std::optional<std::string_view> OptionalValue(std::string_view Key) {
    const size_t end = rest_.find('\n');
    const std::string_view line = rest_.substr(0, end == std::string_view::npos ? 0 : end);
    if (line.size() <= Key.size() || line.substr(0, Key.size()) != Key ||
        line[Key.size()] != '\t') {
      return std::nullopt;
    }
    return Value(Key);
  }
  // The value of the line "Key<tab>value".
  std::string_view Value(std::string_view Key) {
    const std::string_view line = Next();
    if (line.size() <= Key.size() || line.substr(0, Key.size()) != Key ||
        line[Key.size()] != '\t') {
      throw ESnapshotError("the line \"" + std::string(Key) + "\" is missing");
    }
    return line.substr(Key.size() + 1);
  }
  bool AtEnd() const { return rest_.empty(); }
  // The 1-based number of the line Next() gave last.
  int Number() const { return number_; }

 private:
  std::string_view rest_;
  int number_ = 0;
};

// Names the line read last, for a message that refuses what it holds.
std::string LineNote(const TLines& Lines) {
  return "\nLine " + std::to_string(Lines.Number()) + " of the copy.";
}

// Splits "depth<tab>style<tab>caption<tab>define" into its four fields.
std::array<std::string_view, 4> RecordFields(std::string_view Line) {
  std::array<std::string_view, 4> fields;
  size_t start = 0;
  for (size_t i = 0; i + 1 < fields.size(); ++i) {
    const size_t tab = Line.find('\t', start);
    if (tab == std::string_view::npos) throw ESnapshotError("an item's line is damaged");
    fields[i] = Line.substr(start, tab - start);
    start = tab + 1;
  }
  fields.back() = Line.substr(start);
  if (fields.back().find('\t') != std::string_view::npos) {
    throw ESnapshotError("an item's line is damaged");
  }
  return fields;
}

// "value<tab>kind<tab>kept<tab>min<tab>max<tab>step<tab>default<tab>decimals<tab>default
// choice<tab>unit", then a tab and each choice's caption: the value and kept mark of the item
// on the line before.
void AppendValueLine(std::string& Out, const TMenuTreeNode& Node) {
  const TItemValue& value = Node.Value();
  Out.append("value\t").append(std::to_string(static_cast<int32_t>(value.Kind)));
  Out.append(Node.Kept() ? "\t1" : "\t0");
  for (const int32_t number : {value.Minimum, value.Maximum, value.Step, value.Default,
                               value.Decimals, value.DefaultChoice}) {
    Out.append("\t").append(std::to_string(number));
  }
  Out += '\t';
  AppendEscaped(Out, value.Unit);
  for (const std::string& choice : value.Choices) {
    Out += '\t';
    AppendEscaped(Out, choice);
  }
  Out += '\n';
}

// Reads a value line's fields (after "value<tab>") into Node of Tree.
void ReadValueLine(std::string_view Fields, TMenuTree& Tree, TMenuTreeNode* Node,
                   const TLines& Lines) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t tab = Fields.find('\t', start);
    fields.push_back(Fields.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
    if (fields.size() > kMostChoices + 9) throw ESnapshotError("an item's value is damaged");
  }
  if (fields.size() < 9) throw ESnapshotError("an item's value is damaged");
  const int32_t kind = NumberFrom<int32_t>(fields[0]);
  if (kind < 0 || kind > static_cast<int32_t>(TValueKind::Choice) ||
      (fields[1] != "0" && fields[1] != "1")) {
    throw ESnapshotError("an item's value is damaged");
  }
  TItemValue value;
  value.Kind = static_cast<TValueKind>(kind);
  value.Minimum = NumberFrom<int32_t>(fields[2]);
  value.Maximum = NumberFrom<int32_t>(fields[3]);
  value.Step = NumberFrom<int32_t>(fields[4]);
  value.Default = NumberFrom<int32_t>(fields[5]);
  value.Decimals = NumberFrom<int32_t>(fields[6]);
  value.DefaultChoice = NumberFrom<int32_t>(fields[7]);
  try {
    value.Unit = Unescaped(fields[8]);
    CheckReadText("value text", value.Unit);
    for (size_t i = 9; i < fields.size(); ++i) {
      value.Choices.push_back(Unescaped(fields[i]));
      CheckReadText("value text", value.Choices.back());
    }
  } catch (const ETextTooLong& error) {
    throw ESnapshotError(error.what() + LineNote(Lines));
  }
  Tree.SetValue(Node, std::move(value));
  Tree.SetKept(Node, fields[1] == "1");
}

}  // namespace

std::string WriteSnapshot(const TMenuTree& Tree, const TMenuOptions& Options,
                          std::string_view FileName, int64_t TakenAt, std::string_view FileStamp) {
  std::string out;
  out.reserve(64 + static_cast<size_t>(Tree.Count()) * 40);
  out.append(kHeading).append("\nfile\t");
  AppendEscaped(out, FileName);
  out.append("\nstamp\t");
  AppendEscaped(out, FileStamp);
  out.append("\ntaken\t").append(std::to_string(TakenAt));
  out.append("\nwidth\t").append(std::to_string(Options.CaptionWidth));
  out.append("\ndialect\t").append(DialectName(Options.Dialect));
  out.append("\ncharset\t").append(CharsetName(Options.Charset));
  out.append("\ndisplay\t").append(DisplaySizeName(Options.Display));
  // Only when not the default, so that a copy without them is what it always was.
  if (Options.Target != TTarget::FlashKeyword) {
    out.append("\ntarget\t").append(TargetShortName(Options.Target));
  }
  if (Options.Keys != TKeys::FourButtons) {
    out.append("\nkeys\t").append(KeysShortName(Options.Keys));
  }
  out.append("\nitems\t").append(std::to_string(Tree.Count())).append("\n");
  if (const TMenuTreeNode* root = Tree.Root()) {
    ForEachInSubtree(*root, [&out](const TMenuTreeNode& Node, int Depth) {
      out.append(std::to_string(Depth)).append("\t").append(std::to_string(Node.Style()));
      out += '\t';
      AppendEscaped(out, Node.Caption());
      out += '\t';
      AppendEscaped(out, Node.Define());
      out += '\n';
      // Only for an item with a value or kept, so that a copy without them is as it was.
      if (Node.Value().Kind != TValueKind::None || Node.Kept()) AppendValueLine(out, Node);
    });
  }
  out.append(kEnd).append("\n");
  return out;
}

TDocumentSnapshot ReadSnapshot(std::string_view Bytes) {
  TLines lines(Bytes);
  if (lines.Next() != kHeading) throw ESnapshotError("this is not a recovery copy");
  TDocumentSnapshot snapshot;
  snapshot.FileName = Unescaped(lines.Value("file"));
  snapshot.FileStamp = Unescaped(lines.Value("stamp"));
  snapshot.TakenAt = NumberFrom<int64_t>(lines.Value("taken"));
  snapshot.Options.CaptionWidth = NumberFrom<int32_t>(lines.Value("width"));
  const std::optional<TMenuDialect> dialect = DialectFromName(lines.Value("dialect"));
  const std::optional<TCharset> charset = CharsetFromName(lines.Value("charset"));
  if (!dialect || !charset) throw ESnapshotError("an option is damaged");
  snapshot.Options.Dialect = *dialect;
  snapshot.Options.Charset = *charset;
  try {
    snapshot.Options.Display = ParseDisplaySize(lines.Value("display"));
  } catch (const EDisplaySizeError&) {
    throw ESnapshotError("an option is damaged");
  }
  if (const std::optional<std::string_view> target = lines.OptionalValue("target")) {
    const std::optional<TTarget> named = TargetFromName(*target);
    if (!named) throw ESnapshotError("an option is damaged");
    snapshot.Options.Target = *named;
  }
  if (const std::optional<std::string_view> keys = lines.OptionalValue("keys")) {
    const std::optional<TKeys> named = KeysFromName(*keys);
    if (!named) throw ESnapshotError("an option is damaged");
    snapshot.Options.Keys = *named;
  }
  const int32_t count = NumberFrom<int32_t>(lines.Value("items"));
  if (count < 1 || static_cast<size_t>(count) > Bytes.size() / 4) {
    throw ESnapshotError("the count of items is damaged");
  }
  // The bounds of Import, before anything is made for the items: the count includes the root.
  if (static_cast<size_t>(count) - 1 > kMostReadItems) throw ESnapshotError(ETooManyItems().what());

  // The items in pre-order: the root at depth 0, then each item at most one level below the
  // one before it. Path holds the item last read at each depth.
  snapshot.Tree = std::make_unique<TMenuTree>();
  std::vector<TMenuTreeNode*> path;
  for (int32_t i = 0; i < count; ++i) {
    const auto [depthText, styleText, caption, define] = RecordFields(lines.Next());
    const int32_t depth = NumberFrom<int32_t>(depthText);
    const bool shapeOk =
        i == 0 ? depth == 0 : depth >= 1 && static_cast<size_t>(depth) <= path.size();
    if (!shapeOk) throw ESnapshotError("an item's depth is damaged");
    if (depth > kDeepestLevel) throw ESnapshotError(ETooDeep().what() + LineNote(lines));
    std::string captionText = Unescaped(caption);
    std::string defineText = Unescaped(define);
    try {
      CheckReadText("caption", captionText);
      CheckReadText("define", defineText);
    } catch (const ETextTooLong& error) {
      throw ESnapshotError(error.what() + LineNote(lines));
    }
    TMenuTreeNode* node = nullptr;
    if (i == 0) {
      node = snapshot.Tree->AddRootNode();
      snapshot.Tree->SetCaption(node, std::move(captionText));
    } else {
      path.resize(static_cast<size_t>(depth));
      node = snapshot.Tree->AddChild(path.back(), std::move(captionText));
    }
    snapshot.Tree->SetStyle(node, NumberFrom<int32_t>(styleText));
    snapshot.Tree->SetDefine(node, std::move(defineText));
    if (const std::optional<std::string_view> value = lines.OptionalValue("value")) {
      ReadValueLine(*value, *snapshot.Tree, node, lines);
    }
    path.push_back(node);
  }
  if (lines.Next() != kEnd || !lines.AtEnd())
    throw ESnapshotError("the copy is damaged at its end");
  return snapshot;
}

}  // namespace Model
