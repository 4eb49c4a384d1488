// Qt's own dialog texts in the program's language: after the start-up's
// translation set-up the file dialog's captions and the standard buttons of
// message boxes read in Chinese under a C locale, and in the user's language
// where Qt has one.
#include "app/qt_translations.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPushButton>

#include "ui/qt_application.h"

namespace {

QString ButtonText(QDialogButtonBox::StandardButton which) {
  QDialogButtonBox box(which);
  return box.button(which)->text();
}

bool HasChinese(const QString& text) {
  for (const QChar ch : text) {
    if (ch.unicode() >= 0x4E00 && ch.unicode() <= 0x9FFF) return true;
  }
  return false;
}

TEST(QtTranslationsTest, ACLocaleGetsSimplifiedChinese) {
  EnsureQtApplication();
  EXPECT_EQ(InstallQtTranslations(QLocale::c()), QStringLiteral("qtbase_zh_CN.qm"));
  const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
  const QString fileName = QCoreApplication::translate("QFileDialog", "File &name:");
  EXPECT_TRUE(HasChinese(lookIn)) << lookIn.toStdString();
  EXPECT_TRUE(HasChinese(fileName)) << fileName.toStdString();
  for (auto button : {QDialogButtonBox::Save, QDialogButtonBox::Cancel, QDialogButtonBox::Yes, QDialogButtonBox::No,
                      QDialogButtonBox::Open}) {
    const QString text = ButtonText(button);
    EXPECT_TRUE(HasChinese(text)) << text.toStdString();
  }
  EXPECT_EQ(ButtonText(QDialogButtonBox::Cancel), QStringLiteral("取消"));
}

TEST(QtTranslationsTest, TheUsersLanguageWhenQtHasIt) {
  EnsureQtApplication();
  EXPECT_EQ(InstallQtTranslations(QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("qtbase_de.qm"));
  EXPECT_EQ(ButtonText(QDialogButtonBox::Cancel), QStringLiteral("Abbrechen"));
  EXPECT_EQ(InstallQtTranslations(QLocale(QLocale::Chinese, QLocale::China)), QStringLiteral("qtbase_zh_CN.qm"));
  EXPECT_EQ(ButtonText(QDialogButtonBox::Cancel), QStringLiteral("取消"));
  // A language Qt has no translation for falls back to the program's own.
  EXPECT_EQ(InstallQtTranslations(QLocale(QLocale::Swahili, QLocale::Kenya)), QStringLiteral("qtbase_zh_CN.qm"));
}

}  // namespace
