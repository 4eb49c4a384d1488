#pragma once
// The picture of the clicked row of either result list: the union list
// 超级列表框_采集信息 (column 11) into 图片框1, and 超级列表框1 (column 12) into
// 图片框1a. Every click starts a worker of its own that reads the selected
// row, fetches the stored address exactly as it is, decodes the bytes and
// fits the picture to the box keeping the aspect, and only then hands it to
// the window thread to be shown; an empty reply or bytes that are no picture
// leave the box empty.
//
// A newer click wins: a fetch that completes after a later click on the same
// list has been made is dropped, so the box never ends on an older row's
// picture because its server answered slowly.
#include "ui/list_control.h"
#include "ui/picture_control.h"
#include "ui/window.h"

struct PicturePreviewTarget {
  ListControl list;
  PictureControl box;
  int column = 0;
  // The union list starts a worker even with no row selected (it stops at
  // once); the high-commission list starts none.
  bool needsSelectionBeforeStart = false;
};

PicturePreviewTarget UnionPicturePreview(const Window& main);
PicturePreviewTarget HighCommissionPicturePreview(const Window& main);

// Item-click handler of the target's list. Window thread.
void PicturePreviewClicked(const PicturePreviewTarget& target);

// The worker routine; `click` identifies the click that started it.
void PreviewPicture(PicturePreviewTarget target, int64_t click);

// Binds both lists of a newly built MainWindow. Window thread.
void BindPicturePreview(const Window& main);
