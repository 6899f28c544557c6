// Export and import of menus of 1,000 to 1,000,000 items in three shapes, in memory and
// through files, with the baselines they are judged against: copying the file's bytes
// into a fresh buffer (export) and splitting them into lines (import).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "bench_shapes.h"
#include "document/menu_import.h"
#include "fileio/atomic_save.h"
#include "handwritten_reader/handwritten_reader.h"
#include "import_memory.h"
#include "menufile/export_check.h"
#include "menufile/line_splitter.h"
#include "menufile/menu_reader.h"
#include "menufile/menu_writer.h"
#include "menufile/table_image.h"
#include "previous_writer/previous_writer.h"

using namespace MenuFileBench;

namespace {

constexpr int32_t kCaptionWidth = 16;
constexpr int kSizes[] = {1000, 10000, 100000, 1000000};
constexpr TShape kShapes[] = {TShape::Flat, TShape::Bushy, TShape::Chain};

// One document per shape and size, with its file's bytes and the file on disk, built once.
struct TSample {
  Model::TMenuDocument Document;
  std::string Text;
  std::string FileName;
};

std::string ScratchFolder() {
  static const std::string folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "menufile-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  return folder;
}

TSample& Sample(TShape Shape, int Count) {
  static std::map<std::pair<TShape, int>, std::unique_ptr<TSample>> samples;
  std::unique_ptr<TSample>& sample = samples[{Shape, Count}];
  if (!sample) {
    sample = std::make_unique<TSample>();
    sample->Document.Options.CaptionWidth = kCaptionWidth;
    BuildShape(sample->Document, Shape, Count);
    sample->Text = MenuFile::BuildMenuText(sample->Document);
    sample->FileName =
        ScratchFolder() + "/" + ShapeName(Shape) + "-" + std::to_string(Count) + ".h";
    FileIO::SaveFileAtomically(sample->FileName, sample->Text);
  }
  return *sample;
}

void Finish(benchmark::State& State, const TSample& Sample) {
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) *
                          static_cast<int64_t>(Sample.Text.size()));
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations()) *
                          (Sample.Document.Tree.Count() - 1));
}

// Runs Work once untimed, so that no measured run is the first to touch its memory, then
// measures it. When Work returns what it built (a tree read), that is freed outside the
// measured time, as the results of the baselines are not freed inside it either.
template <typename Work>
void Measure(benchmark::State& State, const TSample& Sample, Work work) {
  if constexpr (std::is_void_v<decltype(work())>) {
    work();
    for (auto _ : State) work();
  } else {
    { auto warmUp = work(); }
    for (auto _ : State) {
      auto result = work();
      State.PauseTiming();
      result = {};
      State.ResumeTiming();
    }
  }
  Finish(State, Sample);
}

void ExportInMemory(benchmark::State& State, TShape Shape, int Count) {
  TSample& sample = Sample(Shape, Count);
  Measure(State, sample, [&] {
    std::string text = MenuFile::BuildMenuText(sample.Document);
    benchmark::DoNotOptimize(text.data());
  });
}

// Baseline: the finished bytes copied into a fresh buffer.
void CopyBaseline(benchmark::State& State, TShape Shape, int Count) {
  TSample& sample = Sample(Shape, Count);
  Measure(State, sample, [&] {
    std::string copy(sample.Text);
    benchmark::DoNotOptimize(copy.data());
  });
}

// Baseline: the least any writer does. Every node is visited once, in pre-order, and a row
// of the usual size is put out for it: a fixed text with the node's caption copied in. No
// numbering, no formatting. Shows how close to a plain copy of the bytes an export can come.
void VisitBaseline(benchmark::State& State, TShape Shape, int Count) {
  TSample& sample = Sample(Shape, Count);
  static constexpr char kRow[] =
      "/*MENU  ST:2, PD:00, ID:01*/ \"                \", MENU_TEXT,\r\n";
  constexpr size_t kRowLength = sizeof kRow - 1;
  constexpr size_t kCaptionAt = 30;
  const size_t rowBytes = sample.Text.size() / static_cast<size_t>(Count);
  Measure(State, sample, [&] {
    // Not even blanked first: the rows are all that is written.
    std::unique_ptr<char[]> text(new char[sample.Text.size() + kRowLength]);
    char* at = text.get();
    for (const Model::TMenuTreeNode* node = sample.Document.Tree.Root()->NextInPreOrder(); node;
         node = node->NextInPreOrder()) {
      std::memcpy(at, kRow, kRowLength);
      const std::string& caption = node->Caption();
      std::memcpy(at + kCaptionAt, caption.data(), std::min<size_t>(caption.size(), kCaptionWidth));
      at += rowBytes;
    }
    benchmark::DoNotOptimize(text.get());
  });
}

// Export's writing path: the text built and saved atomically. The firmware check that
// Export runs first refuses menus of more than 255 rows, so it is measured on its own.
void ExportToFile(benchmark::State& State, TShape Shape, int Count) {
  TSample& sample = Sample(Shape, Count);
  const std::string target = ScratchFolder() + "/export.h";
  Measure(State, sample,
          [&] { FileIO::SaveFileAtomically(target, MenuFile::BuildMenuText(sample.Document)); });
}

// The save alone, as Export runs it on the largest menu it accepts (255 rows).
void SaveAtomically(benchmark::State& State, TShape Shape, int Count) {
  TSample& sample = Sample(Shape, Count);
  const std::string target = ScratchFolder() + "/save.h";
  Measure(State, sample, [&] { FileIO::SaveFileAtomically(target, sample.Text); });
}

// Baseline: the least a safe save does. A fresh named file next to the target, written,
// flushed to the disk and renamed over the target, and the folder flushed; no checks.
void SaveRenameBaseline(benchmark::State& State, TShape Shape, int Count) {
  TSample& sample = Sample(Shape, Count);
  const std::string target = ScratchFolder() + "/save.h";
  const std::string temporary = ScratchFolder() + "/.save.h.tmp";
  Measure(State, sample, [&] {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 ||
        ::write(fd, sample.Text.data(), sample.Text.size()) !=
            static_cast<ssize_t>(sample.Text.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), target.c_str()) != 0) {
      State.SkipWithError("the baseline save failed");
    }
    const int folder = ::open(ScratchFolder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(folder);
    ::close(folder);
  });
}

// Export's firmware check over the whole menu, which at these sizes finds the row limits
// broken and lists every item over them.
void ExportCheck(benchmark::State& State, TShape Shape, int Count) {
  TSample& sample = Sample(Shape, Count);
  Measure(State, sample, [&] {
    std::vector<MenuFile::TExportProblem> problems =
        MenuFile::ValidateForExport(MenuFile::TTableImage(sample.Document), sample.Document.Tree);
    benchmark::DoNotOptimize(problems.data());
  });
}

void ImportInMemory(benchmark::State& State, TShape Shape, int Count) {
  TSample& sample = Sample(Shape, Count);
  Measure(State, sample, [&] {
    MenuFile::TParsedMenu parsed = MenuFile::ParseMenuText(sample.Text, kCaptionWidth);
    if (parsed.Tree->Count() != sample.Document.Tree.Count()) State.SkipWithError("lost rows");
    return std::move(parsed.Tree);
  });
}

// True when the two trees hold the same items in the same places.
bool SameTree(const Model::TMenuTree& A, const Model::TMenuTree& B) {
  if (A.Count() != B.Count()) return false;
  for (const Model::TMenuTreeNode *a = A.Root(), *b = B.Root(); a;
       a = a->NextInPreOrder(), b = b->NextInPreOrder()) {
    if (a->Caption() != b->Caption() || a->Style() != b->Style() || a->Define() != b->Define() ||
        a->ChildCount() != b->ChildCount()) {
      return false;
    }
  }
  return true;
}

// The reader on a file the writer wrote, against the least a reader into the same tree does,
// written by hand, in the same run.
void ParseReader(benchmark::State& State, TShape Shape, int Count) {
  TSample& sample = Sample(Shape, Count);
  Measure(State, sample, [&] {
    MenuFile::TParsedMenu parsed = MenuFile::ParseMenuText(sample.Text, kCaptionWidth);
    return std::move(parsed.Tree);
  });
}

void ParseHandwrittenBaseline(benchmark::State& State, TShape Shape, int Count) {
  TSample& sample = Sample(Shape, Count);
  if (!SameTree(*HandwrittenReader::ReadMenu(sample.Text),
                *MenuFile::ParseMenuText(sample.Text, kCaptionWidth).Tree)) {
    State.SkipWithError("the hand-written reader built another tree");
    return;
  }
  Measure(State, sample, [&] { return HandwrittenReader::ReadMenu(sample.Text); });
}

// Import of a hand-made file whose rows name their parents in the given order, against the
// same rows all under the root, in one run: a parent's look-up must not depend on where it
// lies.
void ImportParentOrder(benchmark::State& State, TParentOrder Order, int Count) {
  const std::string text = RowsWithParents(Order, Count, kCaptionWidth);
  auto work = [&] {
    MenuFile::TParsedMenu parsed = MenuFile::ParseMenuText(text, kCaptionWidth);
    if (parsed.Tree->Count() != Count + 1) State.SkipWithError("lost rows");
    return std::move(parsed.Tree);
  };
  { auto warmUp = work(); }
  for (auto _ : State) {
    auto tree = work();
    State.PauseTiming();
    tree = {};
    State.ResumeTiming();
  }
  State.SetBytesProcessed(static_cast<int64_t>(State.iterations()) *
                          static_cast<int64_t>(text.size()));
  State.SetItemsProcessed(static_cast<int64_t>(State.iterations()) * Count);
}

// Baseline: the same bytes split into lines, each a view into the text.
void SplitBaseline(benchmark::State& State, TShape Shape, int Count) {
  TSample& sample = Sample(Shape, Count);
  Measure(State, sample, [&] {
    std::vector<std::string_view> lines;
    MenuFile::TLineSplitter splitter(sample.Text);
    for (std::string_view line; splitter.Next(line);) lines.push_back(line);
    benchmark::DoNotOptimize(lines.data());
  });
}

// Baseline: the same bytes split into a list of separate strings.
void SplitToStringsBaseline(benchmark::State& State, TShape Shape, int Count) {
  TSample& sample = Sample(Shape, Count);
  Measure(State, sample, [&] {
    std::vector<std::string> lines;
    MenuFile::TLineSplitter splitter(sample.Text);
    for (std::string_view line; splitter.Next(line);) lines.emplace_back(line);
    benchmark::DoNotOptimize(lines.data());
  });
}

void ImportFromFile(benchmark::State& State, TShape Shape, int Count) {
  TSample& sample = Sample(Shape, Count);
  Measure(State, sample, [&] {
    auto document = std::make_unique<Model::TMenuDocument>();
    MenuFile::TParsedMenu parsed =
        Document::ReadMenuFile(sample.FileName, document->Options.CaptionWidth);
    Document::TakeParsedMenu(parsed, *document);
    return document;
  });
}

// Peak memory of Import in a fresh process, beyond the file's own size, per item.
void ImportPeakMemory(benchmark::State& State, TShape Shape, int Count) {
  TSample& sample = Sample(Shape, Count);
  long long rise = -1;
  for (auto _ : State) rise = MeasureImportPeakRise(sample.FileName);
  if (rise < 0) State.SkipWithError("the probe failed");
  State.counters["file_bytes"] = static_cast<double>(sample.Text.size());
  State.counters["peak_rise_bytes"] = static_cast<double>(rise);
  State.counters["bytes_per_item_over_file"] =
      static_cast<double>(rise - static_cast<long long>(sample.Text.size())) / Count;
}

// The largest menu Export writes: 255 rows, as the bushy shape lays them out. The writer is
// measured against the one it replaced, in the same run.
constexpr int kLargestExport = 255;

TSample& LargestExportSample() { return Sample(TShape::Bushy, kLargestExport); }

void Export255Previous(benchmark::State& State) {
  TSample& sample = LargestExportSample();
  Measure(State, sample, [&] {
    std::string text = PreviousWriter::BuildMenuText(sample.Document.Tree, kCaptionWidth);
    benchmark::DoNotOptimize(text.data());
  });
}

void Export255Flash(benchmark::State& State) {
  TSample& sample = LargestExportSample();
  Measure(State, sample, [&] {
    std::string text = MenuFile::BuildMenuText(sample.Document);
    benchmark::DoNotOptimize(text.data());
  });
}

void Export255StandardC(benchmark::State& State) {
  TSample& sample = LargestExportSample();
  Measure(State, sample, [&] {
    std::string text = MenuFile::BuildMenuText(MenuFile::TTableImage(sample.Document),
                                               Model::TMenuDialect::StandardC);
    benchmark::DoNotOptimize(text.data());
  });
}

using TBenchFunction = void (*)(benchmark::State&, TShape, int);

void Register(const char* Name, TBenchFunction Function) {
  for (TShape shape : kShapes) {
    for (int count : kSizes) {
      const std::string name =
          std::string(Name) + "/" + ShapeName(shape) + "/" + std::to_string(count);
      benchmark::RegisterBenchmark(name.c_str(), Function, shape, count)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const size_t flagLength = std::strlen(kImportMemoryFlag);
  if (argc == 2 && std::strncmp(argv[1], kImportMemoryFlag, flagLength) == 0) {
    return RunImportMemoryProbe(argv[1] + flagLength);
  }
  // Freed memory stays with the program instead of going back to the system, so every
  // iteration, of the measured code and of the baselines alike, writes into memory it has
  // used before. Otherwise a buffer of 80 MB is fresh pages in every iteration, and the
  // first touch of a fresh page costs this virtual machine some 17 microseconds: the
  // figures would measure the system's page handling rather than the code.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  Register("Export/memory", ExportInMemory);
  Register("Export/copy_baseline", CopyBaseline);
  Register("Export/visit_baseline", VisitBaseline);
  Register("Export/file", ExportToFile);
  Register("Export/check", ExportCheck);
  Register("Import/memory", ImportInMemory);
  Register("Import/split_baseline", SplitBaseline);
  Register("Import/split_strings_baseline", SplitToStringsBaseline);
  Register("Import/file", ImportFromFile);
  benchmark::RegisterBenchmark("Export255/previous_writer", Export255Previous)
      ->Unit(benchmark::kMicrosecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("Export255/flash", Export255Flash)
      ->Unit(benchmark::kMicrosecond)
      ->UseRealTime();
  benchmark::RegisterBenchmark("Export255/standard_c", Export255StandardC)
      ->Unit(benchmark::kMicrosecond)
      ->UseRealTime();
  for (TShape shape : {TShape::Flat, TShape::Bushy}) {
    for (int count : {kLargestExport, 100000}) {
      const std::string suffix = std::string("/") + ShapeName(shape) + "/" + std::to_string(count);
      benchmark::RegisterBenchmark(("Parse/reader" + suffix).c_str(), ParseReader, shape, count)
          ->Unit(benchmark::kMicrosecond)
          ->UseRealTime();
      benchmark::RegisterBenchmark(("Parse/handwritten_baseline" + suffix).c_str(),
                                   ParseHandwrittenBaseline, shape, count)
          ->Unit(benchmark::kMicrosecond)
          ->UseRealTime();
    }
  }
  for (TShape shape : kShapes) {
    const std::string suffix = std::string("/") + ShapeName(shape) + "/255";
    benchmark::RegisterBenchmark(("Save/atomic" + suffix).c_str(), SaveAtomically, shape, 255)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Save/rename_baseline" + suffix).c_str(), SaveRenameBaseline,
                                 shape, 255)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  for (TParentOrder order : {TParentOrder::Root, TParentOrder::Alternating, TParentOrder::Random}) {
    for (int count : {1000, 10000, 100000}) {
      const std::string name =
          std::string("Import/parents/") + ParentOrderName(order) + "/" + std::to_string(count);
      benchmark::RegisterBenchmark(name.c_str(), ImportParentOrder, order, count)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
  for (TShape shape : kShapes) {
    const std::string name = std::string("Import/peak_memory/") + ShapeName(shape) + "/1000000";
    benchmark::RegisterBenchmark(name.c_str(), ImportPeakMemory, shape, 1000000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(ScratchFolder());
  return 0;
}
