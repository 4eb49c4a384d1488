#pragma once
// A generated item library for the benchmarks: as many items and history
// entries as asked, written straight through SQL (the recorder's schema and
// triggers, without its per-row look-ups), with titles and shops made of
// everyday Chinese words so that finds by text hit and miss as real ones do.
// The same seed gives the same library, and a library already in the
// folder with the same counts is kept, so a run after the first starts at
// once.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "library/library_folder.h"
#include "library/library_opening.h"
#include "library/library_reader.h"
#include "library/library_time.h"
#include "library/packed_cells.h"
#include "text/codepage.h"

namespace bench_library {

const char* const kWords[] = {
    "连衣裙", "女装",   "夏季",   "新款",     "韩版",   "修身", "显瘦",   "雪纺", "短袖", "中长款", "纯棉",   "宽松",
    "百搭",   "气质",   "碎花",   "包邮",     "正品",   "特价", "时尚",   "休闲", "学生", "清仓",   "加厚",   "真丝",
    "手机壳", "数据线", "充电器", "蓝牙耳机", "降噪",   "运动", "跑步鞋", "透气", "男款", "儿童",   "保温杯", "不锈钢",
    "收纳盒", "家用",   "厨房",   "锅具",     "电饭煲", "智能", "台灯",   "护眼", "书包", "双肩",   "防水",   "户外",
    "帐篷",   "露营",   "零食",   "大礼包",   "坚果",   "茶叶", "绿茶",   "礼盒", "口红", "保湿",   "面膜",   "洗面奶"};
constexpr int kWordCount = sizeof kWords / sizeof kWords[0];
const char* const kShopEnds[] = {"旗舰店", "专营店", "小铺", "精品屋", "生活馆", "工厂店"};

// Ids of the generated items: 520000000000 + 13 k for the k-th; every fifth
// item is in the high-commission list.
inline int64_t GeneratedItemId(int64_t k) { return 520000000000 + k * 13; }
inline ListKind GeneratedItemKind(int64_t itemId) {
  return (itemId - 520000000000) / 13 % 5 == 4 ? ListKind::kHighCommission : ListKind::kUnion;
}

// Whether `folder` holds a library of exactly these counts.
inline bool HoldsGeneratedLibrary(const std::string& folder, int64_t libraryItems, int64_t historyCount) {
  LibraryReader reader;
  std::string error;
  return reader.Open(folder, error) && reader.Connection().QueryInteger("SELECT count(*) FROM items") == libraryItems &&
         reader.Connection().QueryInteger("SELECT count(*) FROM history") == historyCount;
}

// Makes the library in `folder` (replacing any there), its times counted
// back from `now`. Empty, or what went wrong.
inline std::string MakeGeneratedLibrary(const std::string& folder, int64_t libraryItems, int64_t historyCount,
                                        LibrarySeconds now) {
  namespace fs = std::filesystem;
  const auto Since = [](std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  fs::remove(LibraryFilePath(folder));
  LibraryOpenOptions options;
  options.folder = folder;
  LibraryOpening opening = OpenLibraryForRecording(options);
  if (!opening.recording) {
    return "cannot make the library: " + GbkToUtf8(opening.reason);
  }
  SqliteConnection& db = opening.db;
  db.Execute("PRAGMA synchronous = OFF; PRAGMA cache_size = -262144;");
  const auto start = std::chrono::steady_clock::now();
  std::fprintf(stderr, "bench library: making %lld items and %lld history entries in %s\n",
               static_cast<long long>(libraryItems), static_cast<long long>(historyCount), folder.c_str());
  SqliteStatement item, history, cellsOf;
  item.Prepare(db.get(),
               "INSERT INTO items (id, kind, item_id, first_seen, last_seen, times_seen, keyword, title, shop, "
               "price, commission, rate, monthly_sales, monthly_promotions, paid_out, days_left) VALUES "
               "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)");
  cellsOf.Prepare(db.get(), "INSERT INTO item_cells (item, cells) VALUES (?1, ?2)");
  history.Prepare(db.get(),
                  "INSERT INTO history (item, seen_at, price, commission, rate, monthly_sales, "
                  "monthly_promotions, paid_out, days_left) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
  std::mt19937_64 random(20240630);
  auto range = [&](int64_t low, int64_t high) {
    return low + static_cast<int64_t>(random() % static_cast<uint64_t>(high - low + 1));
  };
  const int64_t historyTotal = historyCount;
  db.Execute("BEGIN");
  for (int64_t k = 0; k < libraryItems; ++k) {
    if (k % 50000 == 49999) {
      db.Execute("COMMIT; BEGIN");
      std::fprintf(stderr, "  %lld items, %.0f s\n", static_cast<long long>(k + 1), Since(start));
    }
    const int64_t entries = historyTotal / libraryItems + (k < historyTotal % libraryItems ? 1 : 0);
    const int64_t itemId = 520000000000 + k * 13;
    const LibrarySeconds firstSeen = now - range(0, 180 * kSecondsPerDay);
    const LibrarySeconds step = entries > 1 ? std::max<int64_t>(1, (now - firstSeen) / entries) : 1;
    int64_t price = range(100, 200000), rate = range(100, 9000), sales = range(0, 50000);
    int64_t promotions = range(0, 3000), paidOut = range(0, 1000000), days = range(1, 90);
    LibrarySeconds seenAt = firstSeen;
    for (int64_t e = 0; e < entries; ++e) {
      if (e > 0) {
        seenAt += step;
        // Each change moves one or two figures, as the platform's do.
        price = std::max<int64_t>(1, price + range(-price / 10, price / 10));
        if (random() % 3 == 0) rate = std::clamp<int64_t>(rate + range(-300, 300), 1, 9900);
        sales += range(0, 500);
        days = std::max<int64_t>(0, days - 1);
      }
      history.Bind(1, k + 1).Bind(2, seenAt).Bind(3, price).Bind(4, price * rate / 10000).Bind(5, rate);
      history.Bind(6, sales).Bind(7, promotions).Bind(8, paidOut).Bind(9, days);
      history.Step();
      history.Reset();
    }
    std::string title;
    for (int64_t w = range(5, 8); w > 0; --w) title += kWords[range(0, kWordCount - 1)];
    const std::string shop =
        std::string(kWords[range(0, kWordCount - 1)]) + kWords[range(0, kWordCount - 1)] + kShopEnds[range(0, 5)];
    const std::string id = std::to_string(itemId);
    const std::vector<Text> cells = {
        Utf8ToGbk(shop),
        Utf8ToGbk(title),
        id,
        std::to_string(promotions),
        FigureText(kFigurePaidOut, paidOut),
        std::to_string(sales),
        FigureText(kFigurePrice, price),
        FigureText(kFigureCommission, price * rate / 10000),
        FigureText(kFigureRate, rate),
        "https://detail.tmall.com/item.htm?id=" + id,
        "https://img.alicdn.com/bao/uploaded/i4/" + id + "/O1CN01abcdefgh_!!0-item_pic.jpg",
        std::to_string(days)};
    item.Bind(1, k + 1).Bind(2, int64_t{k % 5 == 4 ? 2 : 1}).Bind(3, itemId).Bind(4, firstSeen).Bind(5, seenAt);
    item.Bind(6, entries + range(0, 5)).BindText(7, kWords[range(0, kWordCount - 1)]).BindText(8, title);
    item.BindText(9, shop).Bind(10, price).Bind(11, price * rate / 10000).Bind(12, rate).Bind(13, sales);
    item.Bind(14, promotions).Bind(15, paidOut).Bind(16, days);
    cellsOf.Bind(1, k + 1).BindBlob(2, PackCells(cells));
    if (item.Step() != SQLITE_DONE || cellsOf.Step() != SQLITE_DONE) {
      return "insert: " + db.ErrorText();
    }
    item.Reset();
    cellsOf.Reset();
  }
  db.Execute("COMMIT");
  item = SqliteStatement();
  history = SqliteStatement();
  cellsOf = SqliteStatement();
  db.Execute("PRAGMA analysis_limit = 400; PRAGMA optimize; PRAGMA wal_checkpoint(TRUNCATE);");
  std::fprintf(stderr, "bench library: made in %.0f s\n", Since(start));
  opening.db.Close();
  opening.lock.Release();
  return {};
}

}  // namespace bench_library
