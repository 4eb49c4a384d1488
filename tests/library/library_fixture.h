#pragma once
// Helpers of the item library's tests: a scratch folder per test, and list
// rows built the way the two searches build them (cells from column 1).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "library/library_recorder.h"
#include "library/library_rows.h"
#include "text/text.h"

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "marvane-library-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The figures of a made-up row, as the lists show them.
struct RowFigures {
  std::string price = "19.90";
  std::string commission = "2.99";
  std::string rate = "15.00";
  std::string sales = "120";
  std::string promotions = "35";
  std::string paidOut = "88.50";
  std::string days = "12";
};

// Union list cells: 店主名 商品标题 推广ID 月推广量 支出佣金 销量 单价 佣金
// 佣金比率 宝贝地址 图片网址 天数.
inline std::vector<Text> UnionRow(const std::string& id, const std::string& title, const std::string& shop,
                                  const RowFigures& f = {}) {
  return {Gbk(shop),
          Gbk(title),
          id,
          f.promotions,
          f.paidOut,
          f.sales,
          f.price,
          f.commission,
          f.rate,
          "https://detail.tmall.com/item.htm?id=" + id,
          "https://img.example/" + id + ".jpg",
          f.days};
}

// High-commission list cells: 店铺名 商品价格 佣金 比率 剩余天数 通用比率 月销
// 月支出 月推广 商品信息 宝贝地址 图片地址 宝贝ID.
inline std::vector<Text> HighCommissionRow(const std::string& id, const std::string& title, const std::string& shop,
                                           const RowFigures& f = {}) {
  return {Gbk(shop),
          f.price,
          f.commission,
          f.rate,
          f.days,
          "5.00",
          f.sales,
          f.paidOut,
          f.promotions,
          Gbk(title),
          "https://item.taobao.com/item.htm?id=" + id,
          "https://img.example/" + id + ".jpg",
          id};
}

inline RecordBatch Batch(ListKind kind, const std::string& keyword, LocalTime at, std::vector<std::vector<Text>> rows) {
  return {kind, Gbk(keyword), at, std::move(rows)};
}

inline LibraryRecorderOptions RecorderIn(const std::string& folder) {
  LibraryRecorderOptions options;
  options.open.folder = folder;
  options.open.lockWait = std::chrono::milliseconds(200);
  return options;
}

constexpr LocalTime kDay1{2024, 3, 1, 9, 30, 0};
constexpr LocalTime kDay2{2024, 3, 2, 9, 30, 0};
constexpr LocalTime kDay3{2024, 3, 3, 9, 30, 0};
