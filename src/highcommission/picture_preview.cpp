#include "highcommission/picture_preview.h"

#include <map>
#include <memory>

#include "net/winhttp_object_fetch.h"
#include "ui/window_thread.h"
#include "ui/worker.h"

namespace {

// The latest click per picture box. Window thread only: the click handler
// counts, and the worker compares inside its carried operation.
std::map<const void*, int64_t>& LatestClicks() {
  static std::map<const void*, int64_t> clicks;
  return clicks;
}

const void* BoxKey(const PictureControl& box) { return box.ref().get(); }

}  // namespace

PicturePreviewTarget UnionPicturePreview(const Window& main) {
  return {ListControl(main, "超级列表框_采集信息"), PictureControl(main, "图片框1"), 11, false};
}

PicturePreviewTarget HighCommissionPicturePreview(const Window& main) {
  return {ListControl(main, "超级列表框1"), PictureControl(main, "图片框1a"), 12, true};
}

void PicturePreviewClicked(const PicturePreviewTarget& target) {
  if (target.needsSelectionBeforeStart && target.list.CurrentRow() == -1) return;
  const int64_t click = ++LatestClicks()[BoxKey(target.box)];
  StartWorker([target](int64_t c) { PreviewPicture(target, c); }, click);
}

void PreviewPicture(PicturePreviewTarget target, int64_t click) {
  Text address;
  RunControlOperation([&] {
    const int row = target.list.CurrentRow();
    if (row == -1 && !target.needsSelectionBeforeStart) return;
    address = target.list.Cell(row, target.column);
  });
  if (address.empty()) return;  // the box keeps what it shows
  // Fetched, decoded and fitted to the box here, on the worker; a large
  // picture takes long to decode and the window thread must not wait for it.
  const DecodedPicture picture = DecodePictureForBox(WinHttpObjectFetch(address), target.box);
  // Checked and shown in one operation, so no newer fetch can land between.
  RunControlOperation([&] {
    if (LatestClicks()[BoxKey(target.box)] != click) return;
    target.box.ShowDecoded(picture);
  });
}

void BindPicturePreview(const Window& main) {
  for (const PicturePreviewTarget& target : {UnionPicturePreview(main), HighCommissionPicturePreview(main)}) {
    ListControl list = target.list;
    list.OnItemClick([target](int) { PicturePreviewClicked(target); });
  }
}
