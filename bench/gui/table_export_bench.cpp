// "导出表格..." of both result lists at 100,000 and 1,000,000 rows, in both
// formats, each beside its floor measured in the same run on the same rows:
//
//   BM_Csv    the CSV export from the list's menu (the save dialog answered
//             "table.csv"), against the same bytes written with one write()
//             (floor_ms; the bytes are made before the clock starts).
//             durable_floor_ms: the same bytes written whole as the export
//             writes them (temporary file, fsync, rename). The disk is synced
//             before each floor and each export, so none waits for another's
//             writes.
//   BM_Xlsx   the workbook export ("table.xlsx"), against libxlsxwriter alone
//             writing the same cells in constant-memory mode: the same sheet
//             set-up, formats, numbers, texts and link formulas, converted
//             and typed before the clock starts (floor_ms).
//
// Second argument: 0 the union list, 1 the high-commission list. Time is the
// export's wall time from the menu click until "保存成功！"; ratio is that over
// floor_ms. CSV: the fastest of three runs on each side (runs), with the
// longest gap and highest memory peak of the three. The export is measured
// first, on the freshly filled list, the floor after it; freed memory is
// handed back to the system before each export (malloc_trim), so that
// peak_rss_MB counts all the export needs. From WindowStepMeter (window_step_meter.h): gap_ms, the longest
// time the window thread went without serving its events, and peak_rss_MB,
// the resident memory the export added at its peak (sampled_rss_MB: the
// same from samples of the resident size every 5 ms). progress_shown: the
// status line ended on the export's own line (it shows progress only when
// an export lasts over a second). The written file is checked: the CSV byte
// for byte, the workbook by its size only (tests/results reads workbooks).
//
// QT_QPA_PLATFORM=offscreen is set when no platform is given.
#include <fcntl.h>
#include <malloc.h>
#include <xlsxwriter.h>

#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <cstring>

#include "result_list_bench.h"
#include "results/csv_table.h"
#include "results/table_columns.h"
#include "results/xlsx_table.h"
#include "text/codepage.h"
#include "ui/status_bar_control.h"
#include "ui/whole_file.h"

namespace {

using namespace result_list_bench;

const char* ListName(bool union_) { return union_ ? "超级列表框_采集信息" : "超级列表框1"; }
const ResultTable& Table(bool union_) { return union_ ? UnionResultTable() : HighCommissionResultTable(); }

double MsSince(const QElapsedTimer& clock) { return clock.nsecsElapsed() / 1e6; }

double ResidentMb() {
  std::FILE* file = std::fopen("/proc/self/statm", "r");
  long pages = 0, resident = 0;
  if (file) {
    if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(file);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

uintmax_t FileBytes(const std::filesystem::path& path) {
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(path, error);
  return error ? 0 : bytes;
}

// The export from the menu, `runs` times: the fastest run's time, the
// longest gap and the highest memory peak of all runs. False when a run did
// not report success.
bool MeasureExport(benchmark::State& state, Bench& bench, bool union_, const std::filesystem::path& file, size_t type,
                   int runs = 1) {
  WindowStepMeter::Result worst;
  WindowStepMeter::Result fastest;
  double sampledMb = 0;
  bool saved = true;
  for (int run = 0; run < runs; ++run) {
    bench.dialogs().QueueSaveFile(file.string(), type);
    const size_t said = bench.dialogs().CallsOf(RecordedDialogs::Kind::Message).size();
    sync();          // what earlier steps left for the disk is not the export's to wait for
    malloc_trim(0);  // nor is memory they freed the export's to reuse unseen: its peak counts in full
    // Resident memory read every 5 ms as well: the kernel's high-water mark
    // is kept up to date only now and then.
    const double startMb = ResidentMb();
    double highestMb = startMb;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { highestMb = std::max(highestMb, ResidentMb()); });
    sampler.start(5);
    const auto step = WindowStepMeter::Measure(
        [&] { bench.ChooseMenuEntry(union_ ? "右键1" : "右键a", "导出表格..."); },
        [&] { return bench.dialogs().CallsOf(RecordedDialogs::Kind::Message).size() > said; }, kStepTimeoutMs);
    sampler.stop();
    sampledMb = std::max(sampledMb, highestMb - startMb);
    saved = saved && step.done && bench.LastMessage() == Gbk("保存成功！");
    if (run == 0 || step.wallMs < fastest.wallMs) fastest = step;
    worst.gapMs = std::max(worst.gapMs, step.gapMs);
    worst.wallGapMs = std::max(worst.wallGapMs, step.wallGapMs);
    worst.peakRssMb = std::max(worst.peakRssMb, step.peakRssMb);
  }
  fastest.gapMs = worst.gapMs;
  fastest.wallGapMs = worst.wallGapMs;
  fastest.peakRssMb = worst.peakRssMb;
  Report(state, fastest);
  state.counters["runs"] = runs;
  state.counters["sampled_rss_MB"] = sampledMb;
  state.counters["file_MB"] = FileBytes(file) / 1e6;
  const Text status = StatusBarControl(bench.main(), "状态条1").PartText(1);
  state.counters["progress_shown"] = status.find(Gbk("导出表格完毕")) != Text::npos ? 1 : 0;
  return saved;
}

// ---- CSV -------------------------------------------------------------------

// A CSV export takes well under a second and the disk's speed varies from
// one to the next: each side is measured three times and the fastest counts.
constexpr int kCsvRuns = 3;

double WriteOnce(const std::string& path, std::string_view bytes) {
  QElapsedTimer clock;
  clock.start();
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return -1;
  const ssize_t written = write(fd, bytes.data(), bytes.size());
  close(fd);
  return written == static_cast<ssize_t>(bytes.size()) ? MsSince(clock) : -1;
}

void BM_Csv(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const bool union_ = state.range(1) == 0;
  for (auto _ : state) {
    Bench bench;
    ListControl list(bench.main(), ListName(union_));
    bench.Fill(list, rows, union_);
    const auto floorFile = bench.folder() / "floor.csv";
    const auto file = bench.folder() / "table.csv";
    if (!MeasureExport(state, bench, union_, file, 1, kCsvRuns))
      state.SkipWithError("the export did not report success");
    {
      // The floors: the fastest of three, as the export's time is.
      const Bytes bytes = CsvTableBytes(list.ColumnTitles(), list.ReadRows());
      double floorMs = 1e12, durableMs = 1e12;
      bool written = true;
      for (int run = 0; run < kCsvRuns; ++run) {
        sync();
        const double once = WriteOnce(floorFile.string(), bytes);
        written = written && once >= 0;
        floorMs = std::min(floorMs, once);
        std::filesystem::remove(floorFile);
        sync();
        QElapsedTimer clock;
        clock.start();
        written = WriteWholeFile(floorFile.string(), bytes) && written;
        durableMs = std::min(durableMs, MsSince(clock));
        std::filesystem::remove(floorFile);
      }
      if (!written) state.SkipWithError("the floor could not be written");
      state.counters["floor_ms"] = floorMs;
      state.counters["durable_floor_ms"] = durableMs;
    }
    state.counters["ratio"] = state.counters["wall_ms"] / state.counters["floor_ms"];
    if (ReadWholeFile(file.string()) != CsvTableBytes(list.ColumnTitles(), list.ReadRows()))
      state.SkipWithError("the CSV file differs from the table's bytes");
  }
}

// ---- XLSX ------------------------------------------------------------------

// Every cell of a table as libxlsxwriter takes it, made before the floor's
// clock starts: texts converted, cleaned and zero-ended in one arena.
struct TypedCells {
  enum Type : uint8_t { kText, kIdentifier, kNumber, kLink };
  struct Cell {
    uint32_t row;
    uint16_t column;
    Type type;
    uint8_t decimals;
    double number;
    size_t text;     // offset into arena
    size_t formula;  // a link's, offset into arena
  };
  std::vector<Cell> cells;
  std::vector<char> arena;
  std::vector<size_t> titles;
  std::vector<int> widths;
  size_t rows = 0;
  size_t columns = 0;

  size_t AddText(std::string_view gbk) {
    std::string scratch;
    const std::string utf8 = GbkToUtf8(gbk);
    const std::string_view text = WorkbookText(utf8, scratch);
    const size_t at = arena.size();
    arena.insert(arena.end(), text.begin(), text.end());
    arena.push_back('\0');
    return at;
  }
};

TypedCells TypeCells(const ListControl& list, const ResultTable& table) {
  TypedCells typed;
  const std::vector<Text> titles = list.ColumnTitles();
  const ListRowsRead rows = list.ReadRows();
  typed.rows = rows.size();
  typed.columns = titles.size();
  typed.widths = list.Columns().widths;
  for (const Text& title : titles) typed.titles.push_back(typed.AddText(title));
  Text number;
  for (size_t row = 0; row < rows.size(); ++row) {
    for (size_t column = 0; column < titles.size(); ++column) {
      const std::string_view cell =
          NumberedRowCell(rows.At(row).cells, rows.At(row).number, static_cast<int>(column), number);
      if (cell.empty()) continue;
      TypedCells::Cell out{
          static_cast<uint32_t>(row + 1), static_cast<uint16_t>(column), TypedCells::kText, 0, 0, 0, 0};
      const CellKind kind = ColumnKind(table, static_cast<int>(column));
      if (const auto value = ReadCellNumber(cell, kind)) {
        out.type = TypedCells::kNumber;
        out.number = value->value;
        out.decimals = static_cast<uint8_t>(value->decimals);
      } else {
        if (kind == CellKind::Identifier) out.type = TypedCells::kIdentifier;
        if (kind == CellKind::Link) {
          out.type = TypedCells::kLink;
          out.formula = typed.AddText("=HYPERLINK(\"" + Text(cell) + "\")");
        }
        out.text = typed.AddText(cell);
      }
      typed.cells.push_back(out);
    }
  }
  return typed;
}

// libxlsxwriter alone: the sheet set up as the export sets it up, then every
// cell. True when it wrote the file.
bool WriteTypedCells(const TypedCells& typed, const std::string& path, const char* sheetName) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  lxw_workbook_options options = {};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = folder.data();
  lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
  if (!book) return false;
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  lxw_format* text = workbook_add_format(book);
  format_set_num_format(text, "@");
  lxw_format* link = workbook_get_default_url_format(book);
  std::array<lxw_format*, kMostCellDecimals + 1> decimals{};
  std::string pattern = "0";
  for (int d = 0; d <= kMostCellDecimals; ++d) {
    decimals[static_cast<size_t>(d)] = workbook_add_format(book);
    format_set_num_format(decimals[static_cast<size_t>(d)], pattern.c_str());
    pattern += d == 0 ? ".0" : "0";
  }
  lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName);
  const auto lastColumn = static_cast<lxw_col_t>(typed.columns - 1);
  for (lxw_col_t column = 0; column <= lastColumn; ++column) {
    const int pixels = column < typed.widths.size() ? typed.widths[column] : -1;
    lxw_row_col_options hidden = {};
    hidden.hidden = pixels == 0;
    worksheet_set_column_opt(sheet, column, column, pixels > 0 ? ExcelColumnWidth(pixels) : LXW_DEF_COL_WIDTH, nullptr,
                             &hidden);
  }
  worksheet_freeze_panes(sheet, 1, 0);
  worksheet_autofilter(sheet, 0, 0, static_cast<lxw_row_t>(typed.rows), lastColumn);
  char range[64];
  lxw_rowcol_to_range(range, 0, 0, static_cast<lxw_row_t>(typed.rows), lastColumn);
  worksheet_ignore_errors(sheet, LXW_IGNORE_NUMBER_STORED_AS_TEXT, range);
  for (lxw_col_t column = 0; column <= lastColumn; ++column)
    worksheet_write_string(sheet, 0, column, &typed.arena[typed.titles[column]], bold);
  bool ok = true;
  for (const TypedCells::Cell& cell : typed.cells) {
    const char* string = &typed.arena[cell.text];
    lxw_error error = LXW_NO_ERROR;
    switch (cell.type) {
      case TypedCells::kNumber:
        error = worksheet_write_number(sheet, cell.row, cell.column, cell.number, decimals[cell.decimals]);
        break;
      case TypedCells::kIdentifier:
        error = worksheet_write_string(sheet, cell.row, cell.column, string, text);
        break;
      case TypedCells::kLink:
        error = worksheet_write_formula_str(sheet, cell.row, cell.column, &typed.arena[cell.formula], link, string);
        break;
      case TypedCells::kText:
        if (*string) error = worksheet_write_string(sheet, cell.row, cell.column, string, nullptr);
        break;
    }
    ok = ok && error == LXW_NO_ERROR;
  }
  return workbook_close(book) == LXW_NO_ERROR && ok;
}

void BM_Xlsx(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const bool union_ = state.range(1) == 0;
  for (auto _ : state) {
    Bench bench;
    ListControl list(bench.main(), ListName(union_));
    bench.Fill(list, rows, union_);
    const auto floorFile = bench.folder() / "floor.xlsx";
    const auto file = bench.folder() / "table.xlsx";
    if (!MeasureExport(state, bench, union_, file, 0)) state.SkipWithError("the export did not report success");
    {
      const TypedCells typed = TypeCells(list, Table(union_));
      sync();
      QElapsedTimer clock;
      clock.start();
      const bool floorWritten = WriteTypedCells(typed, floorFile.string(), Table(union_).sheetName);
      state.counters["floor_ms"] = MsSince(clock);
      state.counters["floor_file_MB"] = FileBytes(floorFile) / 1e6;
      std::filesystem::remove(floorFile);
      if (!floorWritten) state.SkipWithError("the floor could not be written");
    }
    state.counters["ratio"] = state.counters["wall_ms"] / state.counters["floor_ms"];
    if (std::abs(state.counters["file_MB"] - state.counters["floor_file_MB"]) > 0.01 * state.counters["file_MB"])
      state.SkipWithError("the workbook's size differs from the floor's");
  }
}

void RegisterSteps() {
  const auto step = [](const char* name, void (*function)(benchmark::State&)) {
    return benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
  };
  const std::vector<int64_t> sizes = {100000, 1000000};
  step("BM_Csv", BM_Csv)->ArgsProduct({sizes, {0, 1}});
  step("BM_Xlsx", BM_Xlsx)->ArgsProduct({sizes, {0, 1}});
}

}  // namespace

int main(int argc, char** argv) {
  BenchApplication();
  RegisterSteps();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
