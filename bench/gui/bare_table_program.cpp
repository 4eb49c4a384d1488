// The yardstick for the start-up benchmark: the least a Qt program that shows
// a table can do. One window of the main window's size holding a QTableView
// over a minimal model of a few hundred rows, and nothing else.
#include <QAbstractTableModel>
#include <QApplication>
#include <QTableView>

#include "app/first_paint_report.h"

namespace {

class BareModel : public QAbstractTableModel {
 public:
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 300; }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 8; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    return QStringLiteral("%1-%2").arg(index.row() + 1).arg(index.column());
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  InstallFirstPaintReportIfAsked();
  BareModel model;
  QTableView view;
  view.setModel(&model);
  view.resize(1013, 570);
  view.show();
  return application.exec();
}
