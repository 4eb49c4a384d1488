#pragma once
// How far a table export has got: written by the thread that writes the
// file, read by the window thread for the status line.
#include <atomic>
#include <cstddef>

struct TableExportProgress {
  std::atomic<size_t> rowsWritten{0};
  // Every row is written; the workbook is being packed into its file.
  std::atomic<bool> packing{false};

  // Rows are reported in steps of this many, so that counting costs nothing.
  static constexpr size_t kStep = 4096;
  void RowsDone(size_t rows) { rowsWritten.store(rows, std::memory_order_relaxed); }
};
