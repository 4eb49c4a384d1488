/*
 * Decodes picture bytes on the caller's thread at a size read from the box, and shows the result
 * through the PictureBox behind ref_. ShowImage is DecodePictureForBox followed by ShowDecoded.
 */
#include "ui/picture_control.h"

#include "ui/qt/decoded_picture.h"
#include "ui/qt/image_decoding.h"
#include "ui/qt/picture_box.h"
#include "ui/qt/widget_ref.h"

bool DecodedPicture::IsEmpty() const { return !data_ || data_->image.isNull(); }

DecodedPicture DecodePictureForBox(const Bytes& bytes, const PictureControl& box) {
  QSize area;
  qreal ratio = 1.0;
  // Only the area and the pixel ratio are read through WithWidget. If that lambda does not run,
  // area stays an invalid QSize and ratio stays 1.0.
  WithWidget<PictureBox>(box.ref(), [&](PictureBox& widget) {
    area = widget.PictureArea();
    ratio = widget.devicePixelRatioF();
  });
  QImage image = DecodeImage(bytes, area);
  if (image.isNull()) return DecodedPicture();
  auto data = std::make_shared<DecodedPictureData>();
  data->image = FitPictureToArea(image, area);
  data->image.setDevicePixelRatio(ratio);
  return DecodedPicture(std::move(data));
}

void PictureControl::ShowImage(const Bytes& bytes) { ShowDecoded(DecodePictureForBox(bytes, *this)); }

void PictureControl::ShowDecoded(const DecodedPicture& picture) {
  // An empty picture becomes a null QImage and clears the box, the same as Clear.
  const QImage image = picture.IsEmpty() ? QImage() : picture.data()->image;
  WithWidget<PictureBox>(ref_, [&](PictureBox& box) { box.SetImage(image); });
}

void PictureControl::Clear() {
  WithWidget<PictureBox>(ref_, [&](PictureBox& box) { box.SetImage(QImage()); });
}

bool PictureControl::HasPicture() const {
  bool has = false;
  WithWidget<PictureBox>(ref_, [&](PictureBox& box) { has = !box.image().isNull(); });
  return has;
}
