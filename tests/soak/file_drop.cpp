/*
 * Simulates a desktop file drop: the local paths become file URLs, and a drag and then a drop are
 * fed to the window system interface at the target's centre, mapped into its top-level window.
 * Pending events are then processed so the drop handlers run before the result is returned.
 */
#include "soak/file_drop.h"

#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>

#include <QCoreApplication>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <QWindow>

bool DropFilesThroughWindow(QWidget* target, const QStringList& paths) {
  QWindow* window = target->window()->windowHandle();
  // Without a native window, or with the target hidden, there is nothing to deliver to, so false
  // is returned.
  if (!window || !target->isVisible()) return false;
  QMimeData mime;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  mime.setUrls(urls);
  const QPoint at = target->mapTo(target->window(), target->rect().center());
  QWindowSystemInterface::handleDrag(window, &mime, at, Qt::CopyAction, Qt::LeftButton, Qt::NoModifier);
  const QPlatformDropQtResponse response =
      QWindowSystemInterface::handleDrop(window, &mime, at, Qt::CopyAction, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::processEvents();
  return response.isAccepted();
}
