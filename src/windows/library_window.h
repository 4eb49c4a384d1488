#pragma once
// The 选品库 window: the user's picked items (or everything the searches
// recorded) in a list that grows with the window, the boxes that narrow it,
// the buttons that act on the chosen item, its history as a chart below the
// list, and a status line. Widgets only: app/library_window.cpp binds them.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QTableView;

class LibraryWindow : public QWidget {
  Q_OBJECT

 public:
  // `chart` goes below the list and shares the room with it.
  explicit LibraryWindow(QWidget* chart, QWidget* parent = nullptr);

  QRadioButton* picksRadio;       // 我的选品
  QRadioButton* everythingRadio;  // 全部已采集商品
  QLineEdit* findEdit;
  QLineEdit* priceFromEdit;
  QLineEdit* priceToEdit;
  QLineEdit* rateFromEdit;
  QLineEdit* rateToEdit;
  QSpinBox* daysBox;  // 0: any time
  QPushButton* findButton;
  QPushButton* openButton;
  QPushButton* removeButton;
  QPushButton* exportButton;
  QTableView* list;
  QSplitter* splitter;
  QLabel* status;
};
