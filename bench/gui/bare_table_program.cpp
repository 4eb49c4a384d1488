// The yardstick for the start-up benchmark: the least a Qt program that shows
// a table can do. One window of the main window's size holding a QTableView
// over a minimal model of a few hundred rows, and nothing else.
//
// With --chinese the headers and cells are Chinese: two ideographs per cell,
// all different on the first screen (some 270 of them, about as many as the
// program's main window shows), so that the yardstick pays for the CJK font
// as the program does: the font's face, its shaping tables, and the glyphs.
#include <QAbstractTableModel>
#include <QApplication>
#include <QTableView>

#include "app/first_paint_report.h"

namespace {

constexpr int kRows = 300;
constexpr int kColumns = 8;

class BareModel : public QAbstractTableModel {
 public:
  explicit BareModel(bool chinese) : chinese_(chinese) {}

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kRows; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kColumns; }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    if (!chinese_) return QStringLiteral("item %1-%2").arg(index.row() + 1).arg(index.column());
    const int first = (index.row() * kColumns + index.column()) * 2;
    return QString(Ideograph(first)) + Ideograph(first + 1) + QString::number(index.row() + 1);
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
      return QAbstractTableModel::headerData(section, orientation, role);
    return (chinese_ ? QStringLiteral("栏目%1") : QStringLiteral("Column %1")).arg(section + 1);
  }

 private:
  // The n-th of a sequence of distinct ideographs spread over the common
  // block (U+4E00 to U+9FA5), so their glyphs lie all over the font file.
  static QChar Ideograph(int n) { return QChar(0x4E00 + (n * 37) % 20902); }

  bool chinese_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  InstallFirstPaintReportIfAsked();
  BareModel model(QCoreApplication::arguments().contains(QStringLiteral("--chinese")));
  QTableView view;
  view.setModel(&model);
  view.resize(1013, 570);
  view.show();
  return application.exec();
}
