/*
 * Wraps either a single-line QLineEdit or a multi-line QPlainTextEdit. Each method tries the line
 * edit first and then the text box, and does nothing when the reference resolves to neither.
 * Multi-line text is handed out with CR LF line ends. Change handlers attach through the widget's
 * textChanged signal, and key handlers through an EventHook on the widget.
 */
#include "ui/edit_control.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "ui/qt/event_hook.h"
#include "ui/qt/key_codes.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/widget_ref.h"

namespace {

Text MultiLineText(const QPlainTextEdit& edit) {
  QString text = edit.toPlainText();
  // Qt holds line breaks as LF, and each becomes CR LF to match the line ends the program writes.
  // For example, "a\nb" reads as "a\r\nb".
  text.replace(u'\n', QStringLiteral("\r\n"));
  return FromQString(text);
}

}  // namespace

Text EditControl::GetText() const {
  Text text;
  RunControlOperation([&] {
    if (auto* line = WidgetAs<QLineEdit>(ref_)) {
      text = FromQString(line->text());
    } else if (auto* box = WidgetAs<QPlainTextEdit>(ref_)) {
      text = MultiLineText(*box);
    }
  });
  return text;
}

void EditControl::SetText(const Text& text) {
  RunControlOperation([&] {
    if (auto* line = WidgetAs<QLineEdit>(ref_)) {
      line->setText(ToQString(text));
    } else if (auto* box = WidgetAs<QPlainTextEdit>(ref_)) {
      box->setPlainText(ToQString(text));
    }
  });
}

void EditControl::AppendText(const Text& text) {
  RunControlOperation([&] {
    if (auto* line = WidgetAs<QLineEdit>(ref_)) {
      line->setText(line->text() + ToQString(text));
      // Moves the caret to the end without selecting, so the appended text is in view.
      line->end(false);
    } else if (auto* box = WidgetAs<QPlainTextEdit>(ref_)) {
      // A separate cursor on the document adds at the end wherever the user's caret or selection
      // is. The box's own cursor is moved only afterwards.
      QTextCursor cursor(box->document());
      cursor.movePosition(QTextCursor::End);
      cursor.insertText(ToQString(text));
      // The box may have emptied itself while the text changed; the caret
      // goes to whatever end it has now.
      QTextCursor end(box->document());
      end.movePosition(QTextCursor::End);
      box->setTextCursor(end);
      box->ensureCursorVisible();
    }
  });
}

void EditControl::OnTextChanged(std::function<void()> handler) {
  RunControlOperation([&] {
    if (auto* line = WidgetAs<QLineEdit>(ref_)) {
      QObject::connect(line, &QLineEdit::textChanged, line, [handler](const QString&) { handler(); });
    } else if (auto* box = WidgetAs<QPlainTextEdit>(ref_)) {
      // QPlainTextEdit's textChanged carries no argument, so the handler connects directly. The
      // line edit's carries the text, which its lambda drops.
      QObject::connect(box, &QPlainTextEdit::textChanged, box, handler);
    }
  });
}

void EditControl::OnKeyPressed(std::function<void(int keyCode)> handler) {
  WithWidget<QWidget>(ref_, [&](QWidget& edit) {
    EventHook::Of(&edit)->Add(QEvent::KeyPress, [handler](QObject*, QEvent* event) {
      // The hook is registered for KeyPress only, so the event is a QKeyEvent. Qt's key is
      // translated by KeyCodeOf before the handler sees it.
      handler(KeyCodeOf(static_cast<QKeyEvent*>(event)->key()));
      return false;
    });
  });
}
