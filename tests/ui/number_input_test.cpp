// The two number input modes of edit boxes.
#include "ui/qt/number_input.h"

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include "ui/qt_application.h"

namespace {

// Sends a FocusOut event straight to the box, as tabbing away would. The whole-number mode
// rewrites its text on this event, so each case calls it after typing.
void LoseFocus(QLineEdit& edit) {
  QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(&edit, &focusOut);
}

TEST(NumberInputTest, TypingAcceptsOnlyDigitsAndMinusInBothModes) {
  EnsureQtApplication();
  for (NumberInputMode mode : {NumberInputMode::WholeNumber, NumberInputMode::AsTyped}) {
    QLineEdit edit;
    SetNumberInputMode(&edit, mode);
    // From "1a2.b-3 x" only "12-3" survives: letters, the dot and the space are refused key by
    // key, while a minus is kept wherever it falls.
    QTest::keyClicks(&edit, QStringLiteral("1a2.b-3 x"));
    EXPECT_EQ(edit.text(), QStringLiteral("12-3"));
    // Control keys still work.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("12-"));
    // Ctrl+A then Delete still empties the box, so the key filter leaves shortcuts working.
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QString());
  }
}

TEST(NumberInputTest, FirstModeWritesTheWholeNumberBackOnFocusLoss) {
  EnsureQtApplication();
  struct Case {
    QString typed;
    QString after;
  };
  // Reading stops at a minus after digits ("12-3" gives 12). Zero, minus zero and a doubled minus
  // all leave the box empty. Numbers past the int range are clamped to its limits.
  const Case cases[] = {
      {QStringLiteral("007"), QStringLiteral("7")},
      {QStringLiteral("12-3"), QStringLiteral("12")},
      {QStringLiteral("0"), QString()},
      {QStringLiteral("-0"), QString()},
      {QStringLiteral("--5"), QString()},
      {QStringLiteral("-15"), QStringLiteral("-15")},
      {QStringLiteral("99999999999"), QStringLiteral("2147483647")},
      {QStringLiteral("-99999999999"), QStringLiteral("-2147483648")},
      {QString(), QString()},
  };
  for (const Case& c : cases) {
    QLineEdit edit;
    SetNumberInputMode(&edit, NumberInputMode::WholeNumber);
    QTest::keyClicks(&edit, c.typed);
    LoseFocus(edit);
    EXPECT_EQ(edit.text(), c.after) << c.typed.toStdString();
  }
  // Text set by the program (or pasted) is read the same way.
  QLineEdit edit;
  SetNumberInputMode(&edit, NumberInputMode::WholeNumber);
  // The leading space is skipped, the text after the dot is dropped, and full-width digits such as
  // "３４" read as 34.
  edit.setText(QStringLiteral(" 12.9元"));
  LoseFocus(edit);
  EXPECT_EQ(edit.text(), QStringLiteral("12"));
  edit.setText(QStringLiteral("３４"));
  LoseFocus(edit);
  EXPECT_EQ(edit.text(), QStringLiteral("34"));
}

TEST(NumberInputTest, SecondModeKeepsTheTextAsTyped) {
  EnsureQtApplication();
  QLineEdit edit;
  SetNumberInputMode(&edit, NumberInputMode::AsTyped);
  // In this mode focus loss rewrites nothing, so leading zeros and an inner minus stay.
  QTest::keyClicks(&edit, QStringLiteral("0-07"));
  LoseFocus(edit);
  EXPECT_EQ(edit.text(), QStringLiteral("0-07"));
}

}  // namespace
